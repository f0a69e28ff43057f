#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace umb {

// What the parser knows of a loaded document for its information items.
struct DocumentFacts {
    std::string title;          // document.title: <title> text, blanks collapsed
    std::string url;            // the address the page was finally loaded from
    std::string referrer;       // none for a page loaded directly
    std::string lastModified;   // the response's Last-Modified header, as sent
    std::vector<std::string> cookies; // "name=value" the response set, HttpOnly ones left out
    std::string charset;        // the encoding the page was decoded from
    std::string contentLanguage; // Content-Language header, else <meta http-equiv>
    std::string rootLang;       // lang of the root element
    std::string certificateSubject; // https: the server certificate's subject
    std::time_t now = 0;        // when the document was loaded
};

// The 22 document information items in their order, each "Label: value".
// Values on Linux:
//   Title           document.title
//   Design Mode     "off" (the document is never editable)
//   State           "complete" (items are only reported for a loaded page)
//   Referrer        empty: a page opened by address has none
//   Location, URL   the final address after redirects
//   Last Modified   the Last-Modified header as "MM/DD/YYYY hh:mm:ss" local
//                   time; the load time when the header is missing (as the
//                   DOM gives document.lastModified)
//   Cookie          the readable cookies the response set, "a=1; b=2"
//   Charset         the encoding the page was decoded from
//   Default Charset "windows-1252", the fallback for undeclared pages
//   File Updated Date  the Last-Modified date "MM/DD/YYYY", empty without one
//   Security        https: "Secure connection (TLS): " + certificate subject;
//                   http: "This type of document does not have a security
//                   certificate."
//   Protocol (13)   the long protocol name ("HyperText Transfer Protocol")
//   Name Property   the last segment of the path
//   Path Name, Port, Protocol (17), Host, Hash, Search  of the location
//   Language        the Content-Language
//   Lang            the root element's lang attribute
std::vector<std::string> documentInformation(const DocumentFacts &facts);

// "MM/DD/YYYY hh:mm:ss" in local time.
std::string domDateTime(std::time_t when);

} // namespace umb
