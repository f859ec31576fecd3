#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

using Headers = std::vector<std::pair<std::string, std::string>>;

// A failure to get any reply: the connection, name resolution, TLS, a
// time-out. what() is the transport's own message. A reply with an HTTP error
// status is not a failure here: the caller reads the status.
class Error : public std::runtime_error {
public:
    enum class Kind { Transport, ConnectionRefused, Timeout, Tls, Usage };
    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

struct BasicAuth {
    std::string user;
    std::string password;
};

// One part of a multipart/form-data body: a text field, or a file attached
// under its own name with the given media type.
struct FormPart {
    std::string name;
    std::string value;    // the text of a field
    std::string filePath; // not empty: the part is this file
    std::string mediaType;
};

struct Request {
    std::string method = "GET"; // GET, POST, PUT, DELETE, ...
    std::string url;
    Headers headers;
    std::optional<BasicAuth> auth;
    std::string body; // sent as it is for methods other than GET
    // Not empty: the body is a multipart form of these parts instead.
    std::vector<FormPart> form;
    long connectTimeoutMs = 0; // 0: the transport's default
    long timeoutMs = 0;        // whole request; 0: none
};

struct Response {
    long status = 0;
    Headers headers;
    std::string body;

    bool ok() const { return status >= 200 && status < 300; }
    // The first header of that name (ignoring case); empty when absent.
    std::string header(std::string_view name) const;
};

// How a caller waits for a transfer: runs it and returns, or rethrows what it
// threw, once it ended. The screens install one that keeps their windows
// painting meanwhile; without one the transfer runs in the caller's thread.
using Waiter = std::function<void(const std::function<void()>& transfer)>;
void setWaiter(Waiter waiter);

// Runs one request and waits for its reply. TLS peers are always verified
// (certificate chain and host name). Throws Error when no reply came back.
Response perform(const Request& request);

// Percent-encodes everything but the unreserved characters, for a query value
// or a path segment.
std::string percentEncode(std::string_view text);

// The media type usually served for a file name's extension;
// "application/octet-stream" when unknown.
std::string mediaTypeOf(std::string_view fileName);

} // namespace net
