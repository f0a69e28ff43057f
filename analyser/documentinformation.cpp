/*
 * Builds the 22 "Label: value" document information lines from DocumentFacts, taking the location
 * parts from the parsed URL and turning the Last-Modified header into local DOM-style date text.
 */
#include "documentinformation.h"

#include "domvalues.h"

#include <curl/curl.h>

namespace umb {

std::string domDateTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char buf[32];
    // The 32-byte buffer holds the 19 characters of "MM/DD/YYYY hh:mm:ss".
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

std::vector<std::string> documentInformation(const DocumentFacts &facts)
{
    const UrlParts location = urlParts(facts.url);
    // curl_getdate gives -1 for a date it cannot read, so a missing or unreadable header both fall
    // back to the load time.
    const std::time_t modified = facts.lastModified.empty() ? -1 : curl_getdate(facts.lastModified.c_str(), nullptr);
    const std::string lastModified = domDateTime(modified >= 0 ? modified : facts.now);
    // The first 10 characters are the "MM/DD/YYYY" date; with no usable header this stays empty
    // even though Last Modified shows the load time.
    const std::string fileUpdated = modified >= 0 ? lastModified.substr(0, 10) : std::string();

    std::string cookie;
    for (const std::string &c : facts.cookies)
        cookie += (cookie.empty() ? "" : "; ") + c;
    std::string security = "This type of document does not have a security certificate.";
    // Only the "https:" protocol gets the certificate text; every other protocol gets the
    // no-certificate sentence.
    if (location.protocol == "https:")
        security = "Secure connection (TLS): " + facts.certificateSubject;

    return {
        "Title: " + facts.title,
        "Design Mode: off",
        "State: complete",
        "Referrer: " + facts.referrer,
        "Location: " + facts.url,
        "Last Modified: " + lastModified,
        "URL: " + facts.url,
        "Cookie: " + cookie,
        "Charset: " + facts.charset,
        "Default Charset: windows-1252",
        "File Updated Date: " + fileUpdated,
        "Security: " + security,
        "Protocol: " + protocolLongName(location.protocol),
        "Name Property: " + location.nameProp,
        "Path Name: " + location.pathName,
        "Port: " + location.port,
        "Protocol: " + location.protocol,
        "Host: " + location.host,
        "Hash: " + location.hash,
        "Search: " + location.search,
        "Language: " + facts.contentLanguage,
        "Lang: " + facts.rootLang,
    };
}

} // namespace umb
