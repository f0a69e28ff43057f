/*
 * Wraps one libcurl easy transfer for a single page. The caller runs create, setOptions,
 * setAddress and perform in that order. setOptions installs the three static callbacks with this
 * object as their data: onHeader resets the body at each response's status line, onBody collects
 * the body up to maxBytes, and onProgress polls the cancel flag. After perform, the status, final
 * address, headers, cookies and certificate are read back from the same handle, which is kept
 * until destruction.
 */
#include "pagedownload.h"

#include <curl/curl.h>

#include <mutex>

namespace umb {

namespace {

CURL *handle(void *h)
{
    return static_cast<CURL *>(h);
}

void initCurlOnce()
{
    static std::once_flag once;
    // libcurl's global setup runs once per process, before the first handle is created, on
    // whichever thread gets there first.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

PageDownload::PageDownload(DownloadLimits limits, const std::atomic<bool> *cancel)
    : m_limits(limits)
    , m_cancel(cancel)
{
}

PageDownload::~PageDownload()
{
    if (m_curl)
        curl_easy_cleanup(handle(m_curl));
}

std::string PageDownload::create()
{
    initCurlOnce();
    m_curl = curl_easy_init();
    return m_curl ? std::string() : "The transfer could not be created (out of memory)";
}

std::string PageDownload::setOptions(const std::string &userAgent)
{
    CURL *h = handle(m_curl);
    if (!h)
        return "No transfer";
    // Once an option fails, the rest are skipped, so rc keeps the first failure. The low-speed
    // pair aborts a transfer that moves under 1 byte per second for the stall time in whole
    // seconds, at least 1 (20000 ms gives 20 s, 500 ms gives 1 s). Turning progress on is what
    // makes libcurl call onProgress.
    CURLcode rc = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_ERRORBUFFER, m_error);
    set(CURLOPT_USERAGENT, userAgent.c_str());
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 20L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl can undo
    set(CURLOPT_COOKIEFILE, "");      // cookie engine on, nothing stored
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_limits.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(m_limits.totalTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<long long>(1, m_limits.stallTimeout.count() / 1000)));
    set(CURLOPT_CERTINFO, 1L);
    set(CURLOPT_WRITEFUNCTION, &PageDownload::onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &PageDownload::onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, &PageDownload::onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    return rc == CURLE_OK ? std::string() : curl_easy_strerror(rc);
}

std::string PageDownload::setAddress(const std::string &url)
{
    CURLU *u = curl_url();
    if (!u)
        return "Out of memory";
    // The address is first parsed on its own, so a malformed address, or a scheme other than http
    // or https, is refused with its own message before the handle sees it.
    const CURLUcode uc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
    std::string error;
    if (uc != CURLUE_OK) {
        error = std::string("The address is not valid: ") + curl_url_strerror(uc);
    } else {
        char *scheme = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        const std::string s = scheme ? scheme : "";
        curl_free(scheme);
        if (s != "http" && s != "https")
            error = "The address is not valid: unsupported scheme \"" + s + "\"";
    }
    curl_url_cleanup(u);
    if (!error.empty())
        return error;
    // Kept as the fallback for the final address when libcurl reports no effective one.
    m_url = url;
    const CURLcode rc = curl_easy_setopt(handle(m_curl), CURLOPT_URL, m_url.c_str());
    return rc == CURLE_OK ? std::string() : curl_easy_strerror(rc);
}

std::string PageDownload::perform()
{
    CURL *h = handle(m_curl);
    // Cleared so a message left by an earlier failure is not appended to this one.
    m_error[0] = 0;
    const CURLcode rc = curl_easy_perform(h);
    // The status and effective address are read whatever the result, so a failed transfer still
    // reports any response that arrived; the status is 0 when none did.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &m_status);
    char *effective = nullptr;
    curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &effective);
    m_finalUrl = effective ? effective : m_url;
    // A write error caused by onBody refusing bytes past maxBytes is the intended cut, not a
    // failure.
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && m_truncated))
        return {};
    // onProgress returned nonzero because the cancel flag was set.
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return "The load was stopped";
    std::string text = curl_easy_strerror(rc);
    if (m_error[0])
        text += std::string(": ") + m_error;
    return text;
}

std::string PageDownload::header(const char *name) const
{
    curl_header *out = nullptr;
    // Request index -1 asks for the last request of the transfer, so after redirects this is the
    // final response; only the first occurrence of a repeated header is returned.
    if (!m_curl || curl_easy_header(handle(m_curl), name, 0, CURLH_HEADER, -1, &out) != CURLHE_OK || !out)
        return {};
    return out->value ? out->value : "";
}

std::vector<std::string> PageDownload::cookies() const
{
    std::vector<std::string> out;
    curl_slist *list = nullptr;
    if (!m_curl || curl_easy_getinfo(handle(m_curl), CURLINFO_COOKIELIST, &list) != CURLE_OK)
        return out;
    for (curl_slist *l = list; l; l = l->next) {
        const std::string line = l->data;
        if (line.rfind("#HttpOnly_", 0) == 0)
            continue; // hidden from the page's scripts
        // domain, subdomains, path, secure, expiry, name, value
        size_t at = 0;
        // Lines are tab-separated Netscape cookie fields, and skipping five tabs leaves at on the
        // name. So "h\tFALSE\t/\tFALSE\t0\tid\t42" gives "id=42". Lines with too few fields are
        // left out.
        for (int field = 0; field < 5 && at != std::string::npos; ++field)
            at = line.find('\t', at) == std::string::npos ? std::string::npos : line.find('\t', at) + 1;
        if (at == std::string::npos)
            continue;
        const size_t tab = line.find('\t', at);
        if (tab == std::string::npos)
            continue;
        out.push_back(line.substr(at, tab - at) + "=" + line.substr(tab + 1));
    }
    // The list is a copy handed over by libcurl and is freed here.
    curl_slist_free_all(list);
    return out;
}

std::string PageDownload::certificateSubject() const
{
    curl_certinfo *info = nullptr;
    if (!m_curl || curl_easy_getinfo(handle(m_curl), CURLINFO_CERTINFO, &info) != CURLE_OK || !info
        || info->num_of_certs < 1)
        return {};
    // Only the first certificate of the chain, the server's own, is searched; the text after
    // "Subject:" is returned as libcurl formats it.
    for (curl_slist *l = info->certinfo[0]; l; l = l->next)
        if (std::string_view(l->data).starts_with("Subject:"))
            return std::string(l->data + 8);
    return {};
}

size_t PageDownload::onBody(char *data, size_t size, size_t count, void *self)
{
    auto *me = static_cast<PageDownload *>(self);
    const size_t n = size * count;
    // Cannot underflow: the body never grows beyond maxBytes.
    const size_t room = me->m_limits.maxBytes - me->m_body.size();
    if (n > room) {
        // Example: with 100 bytes of room and a 4096-byte chunk, 100 bytes are kept. Returning a
        // count other than n makes libcurl stop with CURLE_WRITE_ERROR, which perform accepts when
        // truncated is set.
        me->m_body.append(data, room);
        me->m_truncated = true;
        return 0; // ends the transfer: the rest is not wanted
    }
    me->m_body.append(data, n);
    return n;
}

size_t PageDownload::onHeader(char *data, size_t size, size_t count, void *self)
{
    auto *me = static_cast<PageDownload *>(self);
    const size_t n = size * count;
    const std::string_view line(data, n);
    // Each response of the transfer, including redirects and interim responses, begins with its
    // status line. So the status line and body kept at the end belong to the final response.
    if (line.starts_with("HTTP/")) {
        size_t end = line.find_last_not_of("\r\n");
        me->m_statusLine = std::string(line.substr(0, end == std::string_view::npos ? 0 : end + 1));
        me->m_body.clear(); // a redirect's body is not the page
        me->m_truncated = false;
    }
    return n;
}

int PageDownload::onProgress(void *self, long long, long long, long long, long long)
{
    const auto *me = static_cast<PageDownload *>(self);
    // Returning nonzero makes libcurl abort with CURLE_ABORTED_BY_CALLBACK; without a cancel flag,
    // the transfer is never stopped here.
    return me->m_cancel && me->m_cancel->load() ? 1 : 0;
}

} // namespace umb
