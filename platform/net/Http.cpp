/*
 * Performs one HTTP exchange per call on a fresh libcurl handle: the request becomes options, the
 * transfer runs through the installed waiter, and two callbacks fill the Response while it runs. A
 * failed transfer becomes an Error, whereas an HTTP error status is simply returned. Handle,
 * header list and form are owned by locals, so an exception frees them too. The waiter is shared
 * between calls under a mutex, and the mail client goes through the same waiter and the same
 * one-time initialisation.
 */
#include "Http.h"

#include "Curl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace net {

namespace {

// The size test comes first because this form of std::equal reads as many characters from b as a
// has. The casts keep tolower defined for bytes above 0x7F.
bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

using detail::EasyDeleter;
using detail::MimeDeleter;
using detail::SlistDeleter;

// libcurl hands over the body in pieces, so each is appended. Returning a count other than the one
// received would make libcurl abort the transfer.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Keeps the headers of the last response only (a 100 Continue or a proxy
// answer comes first).
size_t writeHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<Headers*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers->clear();
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return size * count;
    // Also strips the CR LF, which libcurl leaves at the end of each header line.
    auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    };
    headers->emplace_back(std::string(trim(line.substr(0, colon))),
                          std::string(trim(line.substr(colon + 1))));
    return size * count;
}

// Codes without a case of their own, a failed name resolution among them, end up as Transport.
Error::Kind kindOf(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return Error::Kind::ConnectionRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return Error::Kind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return Error::Kind::Tls;
    default:
        return Error::Kind::Transport;
    }
}

} // namespace

// Searches in order of arrival, so a repeated header yields its first value. An empty result does
// not tell a missing header from an empty one.
std::string Response::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (sameText(n, name))
            return v;
    return {};
}

// libcurl holds bare pointers to errorText, the response, the header list, the form and the
// request body, so all of them must stay in place until the transfer has ended.
Response perform(const Request& request) {
    detail::curlGlobalInit();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        throw Error(Error::Kind::Usage, "HTTP client could not be created");
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Response response;

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for its time-outs, which would be unsound in a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A URL with another scheme, such as "file:", fails in the transfer and is reported as
    // Transport.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response.headers);
    if (request.connectTimeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    if (request.timeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    if (request.auth) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, request.auth->user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, request.auth->password.c_str());
    }

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto addHeader = [&headers](const std::string& line) {
        // On failure curl_slist_append returns null and leaves the old list intact, still owned by
        // headers when the exception is thrown.
        curl_slist* next = curl_slist_append(headers.get(), line.c_str());
        if (!next)
            throw Error(Error::Kind::Usage, "HTTP header could not be added");
        (void)headers.release();
        // The old pointer was released first because next is normally the same list head;
        // resetting without that would free the list just extended.
        headers.reset(next);
    };
    // The body goes at once: no round trip waiting for "100 Continue".
    addHeader("Expect:");
    for (const auto& [name, value] : request.headers) {
        // A line break would start another header line, and a colon in the name would shift the
        // border between name and value. Values may hold colons.
        if (name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            throw Error(Error::Kind::Usage, "Invalid HTTP header: " + name);
        // libcurl reads "Name:" as an order to drop that header, while "Name;" sends it with an
        // empty value.
        addHeader(value.empty() ? name + ";" : name + ": " + value);
    }

    std::unique_ptr<curl_mime, MimeDeleter> mime;
    // A form takes precedence over both the body and the usual handling of GET and HEAD.
    if (!request.form.empty()) {
        mime.reset(curl_mime_init(c));
        for (const FormPart& part : request.form) {
            curl_mimepart* p = curl_mime_addpart(mime.get());
            curl_mime_name(p, part.name.c_str());
            if (!part.filePath.empty()) {
                // The file's content is read during the transfer, so the file must remain until
                // then.
                if (curl_mime_filedata(p, part.filePath.c_str()) != CURLE_OK)
                    throw Error(Error::Kind::Usage, "File cannot be attached: " + part.filePath);
            } else {
                // The explicit size lets a value contain zero bytes.
                curl_mime_data(p, part.value.data(), part.value.size());
            }
            if (!part.mediaType.empty())
                curl_mime_type(p, part.mediaType.c_str());
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
        // MIMEPOST implies POST; for other methods only the word in the request line is replaced.
        if (request.method != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        // The size is given so that the body may hold zero bytes. POSTFIELDS does not copy the
        // data, and libcurl adds a form-urlencoded Content-Type unless the request's headers
        // supply one.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        if (request.method != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    CURLcode code = CURLE_OK;
    // The lambda writes to a local by reference, so a waiter must not return before the transfer
    // has ended.
    detail::wait([&] { code = curl_easy_perform(c); });
    if (code != CURLE_OK) {
        // The buffer holds the more specific message but can stay empty; then the general text for
        // the code is used.
        std::string message = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        if (!message.empty() && message.back() == '\n')
            message.pop_back();
        throw Error(kindOf(code), message);
    }
    // Redirects are not followed: a 302 comes back as status 302 with its Location header.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

// Works byte by byte, and "a b/c" becomes "a%20b%2Fc". Since the slash is encoded too, path
// segments must be encoded one at a time, before they are joined.
std::string percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (std::isalnum(u) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else {
            out += '%';
            // High half first: '/' is 0x2F and gives '2', then 'F'.
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        }
    }
    return out;
}

std::string mediaTypeOf(std::string_view fileName) {
    static const std::pair<std::string_view, std::string_view> types[] = {
        {"pdf", "application/pdf"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"txt", "text/plain"},
        {"xml", "application/xml"},
        {"json", "application/json"},
        {"zip", "application/zip"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"kml", "application/vnd.google-earth.kml+xml"},
    };
    // A dot counts only after the last separator, so "dir.d/file" has no extension. Only the last
    // extension is looked up: "a.tar.gz" searches for "gz", which is not in the table.
    const auto slash = fileName.find_last_of("/\\");
    const auto dot = fileName.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        const std::string_view ext = fileName.substr(dot + 1);
        for (const auto& [e, t] : types)
            if (sameText(e, ext))
                return std::string(t);
    }
    return "application/octet-stream";
}

namespace {

std::mutex waiterMutex;
Waiter installedWaiter;

} // namespace

// An empty waiter restores direct execution. A transfer already started keeps the copy it took.
void setWaiter(Waiter waiter) {
    const std::lock_guard lock(waiterMutex);
    installedWaiter = std::move(waiter);
}

namespace detail {

void wait(const std::function<void()>& transfer) {
    Waiter waiter;
    {
        // The lock covers only the copy. Held during the transfer, it would block other transfers
        // and deadlock a waiter that calls setWaiter.
        const std::lock_guard lock(waiterMutex);
        waiter = installedWaiter;
    }
    if (waiter)
        waiter(transfer);
    else
        transfer();
}

void curlGlobalInit() {
    // Threads arriving during the first call wait until it has finished, so no handle is created
    // before the initialisation is complete.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace detail

} // namespace net
