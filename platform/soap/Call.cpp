/*
 * Resolves the interface and operation by name, writes the request envelope, posts it and reads
 * the answer in one pass that keeps no state. Both lookups fail before anything is sent.
 */
#include "Call.h"

#include "Error.h"

namespace soap {

Value call(Transport& transport, const QUrl& endpoint, const Registry& registry, const QString& interfaceName,
           const QString& operationName, const std::vector<Value>& args) {
    const Interface* iface = registry.interface(interfaceName);
    if (!iface)
        throw Error("Interface not registered: " + interfaceName.toStdString());
    const Operation* op = iface->operation(operationName);
    if (!op)
        throw Error("Operation not declared: " + interfaceName.toStdString() + "." +
                    operationName.toStdString());

    const QByteArray body = writeRequest(registry, *iface, *op, args);
    // The action travels quoted, as SOAP 1.1 asks.
    const Transport::Headers headers{
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction", '"' + iface->soapAction(operationName).toUtf8() + '"'},
    };
    const Transport::Response response = transport.post(endpoint, headers, body);
    if (response.status == 200)
        return readResponse(registry, *iface, *op, response.body);
    // A fault usually comes with status 500, so the body is read for the exception it raises.
    // Should it parse as a normal response, the value is dropped and the status is still reported
    // as a TransportError.
    if (response.status == 500 && !response.body.isEmpty())
        readResponse(registry, *iface, *op, response.body); // raises the fault, or the mismatch
    throw TransportError("HTTP status " + std::to_string(response.status) + " from " +
                         endpoint.toDisplayString().toStdString());
}

} // namespace soap
