/*
 * Sends one plain-text mail, with at most one attachment, over SMTP through libcurl. The arguments
 * are checked first, then envelope, headers and MIME body are built, and the transfer runs through
 * the waiter shared with the HTTP client. Unusable arguments and failed preparation throw an Error
 * of kind Usage, while a failed transfer comes back as text in the SendResult, so callers have
 * both to handle. During the transfer a debug callback records the server's last reply, which then
 * completes that text.
 */
#include "Smtp.h"

#include "Curl.h"
#include "Http.h"

#include <curl/curl.h>

#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

namespace net {

namespace {

using detail::EasyDeleter;
using detail::MimeDeleter;
using detail::SlistDeleter;

// Owns a growing libcurl list. get() is null before the first add, so the pointer is to be taken
// after the lines are in.
class Slist {
public:
    void add(const std::string& line) {
        curl_slist* next = curl_slist_append(list_.get(), line.c_str());
        if (!next)
            throw Error(Error::Kind::Usage, "mail header could not be added");
        (void)list_.release();
        // next normally is the old head, so ownership was given up before this reset; otherwise
        // the list would be freed while in use.
        list_.reset(next);
    }
    curl_slist* get() const { return list_.get(); }

private:
    std::unique_ptr<curl_slist, SlistDeleter> list_;
};

// What the server said last: the lines of its last reply.
struct Transcript {
    std::string lastReply;
    // Starts as true so that the first line received opens a new reply.
    bool replyDone = true;
};

// libcurl passes the data without a terminating zero, hence the explicit size, and requires 0 as
// the return value.
int debugCallback(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // Only the server's replies: what the client sends carries the credentials.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* t = static_cast<Transcript*>(user);
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // The old reply is cleared only when the next one begins, so the last reply is still there
    // after the transfer.
    if (t->replyDone)
        t->lastReply.clear();
    // Lines of one reply are joined by blanks: "550-No such user" and "550 Try again" become
    // "550-No such user 550 Try again".
    if (!t->lastReply.empty())
        t->lastReply += ' ';
    t->lastReply += line;
    // "250-..." goes on, "250 ..." ends the reply.
    t->replyDone = !(line.size() > 3 && line[3] == '-');
    return 0;
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// The address is later placed between angle brackets in the envelope and the headers, so
// characters that could close it or begin a second one are refused. The '@' is required because
// messageId cuts the address there.
void checkAddress(const std::string& address, const char* what) {
    if (address.empty() || hasLineBreak(address) || address.find_first_of("<>\" ,;") != std::string::npos ||
        address.find('@') == std::string::npos)
        throw Error(Error::Kind::Usage, std::string("Invalid ") + what + " address: " + address);
}

bool isAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A header text as it may travel: plain ASCII as it is, anything else as an
// encoded word (UTF-8, base64).
std::string headerText(const std::string& text) {
    if (isAscii(text))
        return text;
    // "Año" is the bytes 41 C3 B1 6F in UTF-8 and becomes "=?UTF-8?B?QcOxbw==?=".
    return "=?UTF-8?B?" + detail::base64(text) + "?=";
}

std::string dateHeader() {
    // Mail dates need English names whatever the process's locale, so they are spelled out. The
    // order matches tm_wday, where 0 is Sunday, and tm_mon, where 0 is January.
    static const std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The time is taken in UTC, which is what the fixed "+0000" states.
    gmtime_r(&now, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  days[static_cast<size_t>(tm.tm_wday)], tm.tm_mday, months[static_cast<size_t>(tm.tm_mon)],
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// Joins 24 random hex digits with the sender's domain, '@' included. The address must contain an
// '@', or substr would throw; sendMail has checked that before.
std::string messageId(const std::string& from) {
    std::random_device random;
    char id[40];
    std::snprintf(id, sizeof id, "%08x%08x%08x", random(), random(), random());
    return "<" + std::string(id) + from.substr(from.find('@')) + ">";
}

// The host is pasted into a URL, where a '/', ':' or '@' would change how the rest is read. IPv6
// literals are therefore refused as well.
bool validHost(const std::string& host) {
    if (host.empty())
        return false;
    for (const char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

} // namespace

SendResult sendMail(const SmtpServer& server, const MailMessage& message) {
    detail::curlGlobalInit();
    if (!validHost(server.host))
        throw Error(Error::Kind::Usage, "Invalid mail server: " + server.host);
    if (server.port <= 0 || server.port > 65535)
        throw Error(Error::Kind::Usage, "Invalid mail server port: " + std::to_string(server.port));
    checkAddress(message.from, "sender");
    checkAddress(message.to, "recipient");
    // A line break would end the header and turn the rest into a header of its own. The body needs
    // no such test, as it travels as MIME content.
    if (hasLineBreak(message.subject) || hasLineBreak(message.fromName) ||
        hasLineBreak(message.attachmentName))
        throw Error(Error::Kind::Usage, "A mail header cannot hold a line break");

    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw Error(Error::Kind::Usage, "mail client could not be created");
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Transcript transcript;

    // Implicit TLS where the port says so; STARTTLS everywhere else.
    const bool implicitTls = server.requireTls && server.port == 465;
    const std::string url =
        std::string(implicitTls ? "smtps://" : "smtp://") + server.host + ":" + std::to_string(server.port);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the transfer fail when the server cannot switch to TLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // This file takes the place of libcurl's default CA bundle; certificate and host name are
    // still verified against it.
    if (!server.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, server.caFile.c_str());
    if (server.connectTimeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, server.connectTimeoutMs);
    if (server.timeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, server.timeoutMs);
    if (server.authenticate) {
        curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    }
    // The callback takes the place of libcurl's trace on stderr and is called only while VERBOSE
    // is on, so the three options belong together.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugCallback);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transcript);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const std::string from = "<" + message.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    Slist recipients;
    // libcurl does not copy this list or the header list below, so both must live until the
    // transfer has ended.
    recipients.add("<" + message.to + ">");
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    Slist headers;
    headers.add("Date: " + dateHeader());
    // Without a display name the header holds just the address in its brackets; otherwise the
    // name, encoded if needed, precedes it.
    headers.add("From: " + (message.fromName.empty() ? std::string() : headerText(message.fromName) + " ") +
                from);
    headers.add("To: <" + message.to + ">");
    headers.add("Subject: " + headerText(message.subject));
    headers.add("Message-ID: " + messageId(message.from));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    // The text goes in first, so that mail readers show it ahead of the attachment.
    // Quoted-printable carries UTF-8 and long lines over servers that accept only short 7-bit
    // lines.
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, message.body.data(), message.body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    if (!message.attachmentPath.empty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        if (curl_mime_filedata(file, message.attachmentPath.c_str()) != CURLE_OK)
            throw Error(Error::Kind::Usage, "File cannot be attached: " + message.attachmentPath);
        // Without a name of its own the attachment keeps the last component of its path, which
        // libcurl sets by default.
        if (!message.attachmentName.empty())
            curl_mime_filename(file, message.attachmentName.c_str());
        // The type follows the name the recipient sees: a path ending in ".tmp" sent as
        // "report.pdf" is announced as application/pdf.
        const std::string& name =
            message.attachmentName.empty() ? message.attachmentPath : message.attachmentName;
        curl_mime_type(file, mediaTypeOf(name).c_str());
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);

    CURLcode code = CURLE_OK;
    // A failed transfer is noted in code and does not throw, so from here on errors are returned
    // as text.
    detail::wait([&] { code = curl_easy_perform(c); });
    SendResult result;
    if (code == CURLE_OK) {
        result.ok = true;
        return result;
    }
    std::string error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r'))
        error.pop_back();
    // The reply is added unless the message already holds it: "RCPT failed: 550" with the reply
    // "550 No such user" becomes "RCPT failed: 550 (550 No such user)".
    if (!transcript.lastReply.empty() && error.find(transcript.lastReply) == std::string::npos)
        error += " (" + transcript.lastReply + ")";
    // The password cannot be in a server reply unless the server echoes it;
    // keep it out regardless.
    if (!server.password.empty())
        for (size_t at = error.find(server.password); at != std::string::npos;
             at = error.find(server.password))
            error.replace(at, server.password.size(), "***");
    result.error = error;
    return result;
}

} // namespace net
