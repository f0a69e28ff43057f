#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace umb {

struct DownloadLimits {
    size_t maxBytes = 16u << 20; // larger pages are cut here
    std::chrono::milliseconds connectTimeout{15000};
    // No byte for this long ends the transfer (a server that stalls).
    std::chrono::milliseconds stallTimeout{20000};
    std::chrono::milliseconds totalTimeout{300000};
};

// One page load with libcurl in the steps the parser reports: create the
// transfer, set its options, check the address, perform it. Redirects are
// followed; the final response's headers and the cookies it set are kept.
class PageDownload {
public:
    explicit PageDownload(DownloadLimits limits = {}, const std::atomic<bool> *cancel = nullptr);
    ~PageDownload();
    PageDownload(const PageDownload &) = delete;
    PageDownload &operator=(const PageDownload &) = delete;

    // Each step returns the empty string on success, else the error text.
    std::string create();
    std::string setOptions(const std::string &userAgent);
    std::string setAddress(const std::string &url);
    std::string perform();

    long status() const { return m_status; }
    const std::string &statusLine() const { return m_statusLine; }
    const std::string &finalUrl() const { return m_finalUrl; }
    std::string header(const char *name) const; // of the final response; "" when absent
    // "name=value" of every cookie the responses set that scripts may read.
    std::vector<std::string> cookies() const;
    std::string certificateSubject() const; // https only
    std::string &body() { return m_body; }
    bool truncated() const { return m_truncated; }
    const DownloadLimits &limits() const { return m_limits; }

    static std::string successText() { return "The operation was successful"; }

private:
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, long long, long long, long long, long long);

    DownloadLimits m_limits;
    const std::atomic<bool> *m_cancel;
    void *m_curl = nullptr;
    char m_error[256] = {};
    std::string m_url;
    std::string m_body;
    bool m_truncated = false;
    long m_status = 0;
    std::string m_statusLine;
    std::string m_finalUrl;
};

} // namespace umb
