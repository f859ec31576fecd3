/*
 * Copies a POST given in Qt types into a net::Request, runs it through net::perform and converts
 * the reply's status and body back.
 */
#include "HttpTransport.h"

#include "Error.h"
#include "platform/net/Http.h"

namespace soap {

Transport::Response HttpTransport::post(const QUrl& url, const Headers& headers, const QByteArray& body) {
    net::Request request;
    request.method = "POST";
    request.url = url.toString(QUrl::FullyEncoded).toStdString();
    for (const auto& [name, value] : headers)
        request.headers.emplace_back(name.toStdString(), value.toStdString());
    request.body = body.toStdString();
    request.connectTimeoutMs = connectTimeoutMs;
    request.timeoutMs = timeoutMs;
    try {
        net::Response reply = net::perform(request);
        return {static_cast<int>(reply.status), QByteArray::fromStdString(reply.body)};
    } catch (const net::Error& e) {
        // Rethrown as a kind of soap::Error, so callers can handle it without knowing the net
        // layer.
        throw TransportError(e.what());
    }
}

} // namespace soap
