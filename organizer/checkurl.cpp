/*
 * Checks whether an address answers, using libcurl: completeAddress adds a scheme, then CheckURL
 * sends one GET with no-cache headers and judges the status code alone. refuseBody stops the
 * transfer after the headers, and unique_ptrs own the handle and header list so every return frees
 * them. Global libcurl setup runs once per process through initCurlOnce.
 */
#include "checkurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace umb {

namespace {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void initCurlOnce()
{
    static std::once_flag once;
    // curl_global_init is not thread-safe, so call_once runs it a single time even when checks
    // start from several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body is never wanted: refusing its first bytes ends the transfer right
// after the headers.
size_t refuseBody(char *, size_t, size_t, void *)
{
    return 0;
}

struct CurlDeleter {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

std::string completeAddress(const std::string &address)
{
    const std::string lower = lowered(address);
    if (lower.find("http://") != std::string::npos || lower.rfind("https://", 0) == 0)
        return address;
    return "http://" + address;
}

bool CheckURL(const std::string &url, const CheckUrlOptions &options)
{
    try {
        initCurlOnce();
        std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
        if (!curl)
            return false;
        const std::string address = completeAddress(url);
        CURL *h = curl.get();
        curl_slist *raw = nullptr;
        raw = curl_slist_append(raw, "Cache-Control: no-cache");
        raw = curl_slist_append(raw, "Pragma: no-cache");
        std::unique_ptr<curl_slist, SlistDeleter> headers(raw);

        curl_easy_setopt(h, CURLOPT_URL, address.c_str());
        curl_easy_setopt(h, CURLOPT_USERAGENT, "InetURL:/1.0");
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Only http and https may be used, so an ftp address fails at perform.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, refuseBody);

        const CURLcode rc = curl_easy_perform(h);
        // A refused body is how a good answer ends; any other failure means
        // no usable status line arrived.
        if (rc != CURLE_OK && rc != CURLE_WRITE_ERROR)
            return false;
        long status = 0;
        // After a refused body the status code is already known, since the headers came before it.
        if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
            return false;
        return status == 200 || status == 302;
    } catch (...) {
        return false;
    }
}

} // namespace umb
