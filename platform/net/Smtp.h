#pragma once

#include <string>

namespace net {

// How to reach the mail server. With requireTls the whole session is under
// TLS: implicit TLS on port 465, STARTTLS on any other port (refused when
// the server does not offer it); without it STARTTLS is still used whenever
// the server offers it. Peers are always verified. The user and password
// are sent only with authenticate.
struct SmtpServer {
    std::string host;
    long port = 25;
    bool requireTls = false;
    bool authenticate = false;
    std::string user;
    std::string password;
    // A CA bundle to trust instead of the system's (a private or test CA).
    std::string caFile;
    long connectTimeoutMs = 0; // 0: the transport's default
    long timeoutMs = 0;        // the whole session; 0: none
};

// One message: a plain-text body and at most one attached file.
struct MailMessage {
    std::string from;
    std::string fromName; // may be empty
    std::string to;
    std::string subject;
    std::string body;
    std::string attachmentPath; // empty: no attachment
    // The attachment's name in the message; empty: the file's own name.
    std::string attachmentName;
};

struct SendResult {
    bool ok = false;
    // On failure: the transport's message and the server's last reply.
    // Never holds the user's password.
    std::string error;
};

// Sends the message in one SMTP session. Never throws for a failed session
// (refused connection, TLS, authentication, a refused address); throws
// net::Error of kind Usage for a message that cannot be built.
SendResult sendMail(const SmtpServer& server, const MailMessage& message);

} // namespace net
