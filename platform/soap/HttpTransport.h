#pragma once

#include "Call.h"

namespace soap {

// Posts envelopes through the platform's HTTP client. Every way of getting
// no reply (refused, unreachable, timed out, TLS) becomes a TransportError
// carrying the client's message; the HTTP status goes back to the caller.
class HttpTransport : public Transport {
public:
    long connectTimeoutMs = 0; // 0: the client's default
    long timeoutMs = 0;        // whole request; 0: none

    Response post(const QUrl& url, const Headers& headers, const QByteArray& body) override;
};

} // namespace soap
