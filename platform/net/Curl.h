#pragma once

// What the HTTP and the mail client share inside platform/net: owners of
// libcurl's handles and its one-time initialisation.

#include <curl/curl.h>

#include <functional>
#include <string>
#include <string_view>

namespace net::detail {

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// Once per process, before the first handle.
void curlGlobalInit();

// Runs a transfer through the installed waiter, if any.
void wait(const std::function<void()>& transfer);

// Base64 of the bytes, padded, on one line.
std::string base64(std::string_view data);

} // namespace net::detail
