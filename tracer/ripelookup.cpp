/*
 * Fetches the RIPE search service's XML reply for an address with libcurl and writes the attribute
 * lines of its first two objects to a styled-text sink. writeIpInformation prints a header per
 * address and calls LookupRipeInfo for each one. LookupRipeInfo builds the percent-encoded URL
 * with queryUrl and downloads it with fetch under size and time limits. It then hands the body to
 * writeReply, which parses it with pugixml. Every failure, from the transfer to the parsing, ends
 * in the same " Error ..." line.
 */
#include "ripelookup.h"

#include <curl/curl.h>
#include <pugixml.hpp>

#include <memory>
#include <mutex>

namespace umb {

namespace {

void initCurl()
{
    // call_once runs curl's global setup a single time, even if lookups start on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The string that collect appends to, and the byte cap the total must not pass.
struct Body {
    std::string *text;
    std::size_t limit;
};

size_t collect(char *data, size_t size, size_t count, void *user)
{
    auto *body = static_cast<Body *>(user);
    const size_t n = size * count;
    // The check comes before appending, so a body of exactly limit bytes is kept, but one byte
    // more aborts the transfer.
    if (body->text->size() + n > body->limit)
        return 0; // makes curl fail with a write error
    body->text->append(data, n);
    return n;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte character
// counts once.
size_t utf8Length(std::string_view s)
{
    size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The i-th element child (text and comments do not count).
pugi::xml_node elementChild(pugi::xml_node parent, int index)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        // index is lowered only on elements; the element reached when it hits 0 is returned.
        if (c.type() == pugi::node_element && index-- == 0)
            return c;
    }
    return {};
}

// Writes the lines of one object; false when it is missing.
bool writeObject(pugi::xml_node objects, int index, Rgb color, StyledTextSink &sink)
{
    // A missing object yields an empty node whose child is empty too, so the one check below
    // covers both a missing object and a missing list.
    const pugi::xml_node object = elementChild(objects, index);
    // The attribute list is the "attributes" child; its position depends on
    // which of link, source and primary-key precede it.
    const pugi::xml_node list = object.child("attributes");
    if (!object || !list)
        return false;
    // Every attribute but the last one, in one pass over the list (a reply
    // may hold tens of thousands of them).
    pugi::xml_node pending;
    for (pugi::xml_node attribute = list.first_child(); attribute; attribute = attribute.next_sibling()) {
        if (attribute.type() != pugi::node_element)
            continue;
        if (pending) {
            const std::string name = pending.attribute("name").as_string();
            const std::string value = pending.attribute("value").as_string();
            // Names of up to seven characters get two tabs so that the values line up. For
            // example, "netname" (7) gets two tabs and "language" (8) gets one.
            const char *separator = utf8Length(name) <= 7 ? "\t\t" : "\t";
            sink.setColor(color);
            sink.addLine("\t" + name + ":" + separator + value);
        }
        pending = attribute;
    }
    return true;
}

} // namespace

RipeLookup::RipeLookup(std::string serviceUrl)
    : m_serviceUrl(std::move(serviceUrl))
{
}

std::string RipeLookup::queryUrl(std::string_view address) const
{
    initCurl();
    std::string url = m_serviceUrl + "?source=ripe&query-string=";
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    // curl_easy_escape needs a handle, so one is made just for escaping. When no escaped string
    // comes back, the URL ends right after query-string=.
    if (char *escaped = curl_easy_escape(curl.get(), address.data(), static_cast<int>(address.size()))) {
        url += escaped;
        curl_free(escaped);
    }
    return url;
}

bool RipeLookup::fetch(const std::string &url, std::string *body) const
{
    initCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return false;
    // collect fills body through sinkBody, stopping at maxResponse bytes.
    Body sinkBody{body, maxResponse};
    curl_slist *headers = curl_slist_append(nullptr, "Accept: application/xml");
    // Owns the header list, so every return path frees it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Routelark/1.0");
    // Redirects are followed at most five times, and like the first request they may only use http
    // or https.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl's timeouts from relying on signals, which matters when lookups run off the main
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sinkBody);
    // A refused connection, a timeout, or a body over the cap (collect returning 0) all end here.
    if (curl_easy_perform(c) != CURLE_OK)
        return false;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Only a 2xx status counts, so a 404 with a well-formed body still fails.
    return status >= 200 && status < 300;
}

bool RipeLookup::LookupRipeInfo(std::string_view address, StyledTextSink &sink) const
{
    std::string body;
    // fetch writes nothing itself, so the error line is written here; writeReply writes its own
    // line on a parse failure.
    if (!fetch(queryUrl(address), &body)) {
        sink.addLine(" Error ...");
        return false;
    }
    return writeReply(body, sink);
}

bool RipeLookup::writeReply(std::string_view body, StyledTextSink &sink)
{
    // Every parse failure writes the same line and returns false.
    const auto error = [&sink] {
        sink.addLine(" Error ...");
        return false;
    };
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size()))
        return error();
    const pugi::xml_node objects = doc.child("whois-resources").child("objects");
    if (!objects)
        return error();
    // The first object's lines are already written before the blank line. A reply with one object
    // therefore shows those lines, the blank line, and then the error.
    if (!writeObject(objects, 0, RipeFirstObjectColor, sink))
        return error();
    sink.addLine("");
    if (!writeObject(objects, 1, RipeSecondObjectColor, sink))
        return error();
    return true;
}

int RipeLookup::writeIpInformation(const std::vector<std::string> &addresses, StyledTextSink &sink) const
{
    int succeeded = 0;
    int n = 0;
    for (const std::string &address : addresses) {
        ++n;
        sink.setColor(RipeHeaderColor);
        sink.addLine(std::to_string(n) + ". IP [" + address + "] INFORMATION:");
        sink.addLine("");
        // The bool adds as 0 or 1.
        succeeded += LookupRipeInfo(address, sink);
        // The tests expect this to appear as two empty lines after each address block.
        sink.addLine("\r\n");
    }
    return succeeded;
}

} // namespace umb
