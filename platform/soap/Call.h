#pragma once

#include "Envelope.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace soap {

// What the SOAP layer needs of HTTP: post one body, get the status and body
// back. The HTTP client of the platform provides the real one.
class Transport {
public:
    struct Response {
        int status = 0;
        QByteArray body;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    virtual ~Transport() = default;
    virtual Response post(const QUrl& url, const Headers& headers, const QByteArray& body) = 0;
};

// Calls one operation of a registered interface: writes the request envelope,
// posts it with its SOAP action, and reads the answer strictly. A fault (with
// any HTTP status) raises Fault; another HTTP error raises TransportError.
Value call(Transport& transport, const QUrl& endpoint, const Registry& registry, const QString& interfaceName,
           const QString& operationName, const std::vector<Value>& args);

} // namespace soap
