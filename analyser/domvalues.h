#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace umb {

// The values the parser hands over, as today's browsers' DOM gives them.
//
// Decisions (the parser component's own values came from its browser
// engine; ours follow the HTML standard's reflection rules):
//  - URL attributes (anchor and base href, image and script src, form
//    action, frame src, image lowsrc and longdesc) are resolved against the
//    document's base address: the first <base href>, else the address the
//    page was finally loaded from (after redirects). An address that cannot
//    be resolved is given as written. An anchor whose href is missing or
//    blank has no address: it points nowhere, so it gets no number.
//  - Address parts follow the Location interface: protocol "http:", host
//    "name:port" (the port left out when it is the scheme's default), host
//    name, path name with its leading "/", port (empty for the default),
//    search "?..." and hash "#..." (empty when there is nothing after the
//    sign). The name property is the last path segment.
//  - The long protocol name is the scheme's full name ("HyperText Transfer
//    Protocol"), "Unknown Protocol" for schemes without one.
//  - The MIME type of an anchor is the description of its file name's type
//    in the system's shared MIME database ("HTML document"), empty when the
//    name has no known extension.
//  - Colours are normalised to "#rrggbb" by the HTML legacy colour rules
//    (names, "#rgb", digits without "#", even junk); an empty or
//    "transparent" value gives empty text.
//  - Integer attributes (image space, width, height, marquee numbers, base
//    font size) follow the rules for parsing integers; a missing or invalid
//    value gives the element's default.
struct Url {
    std::string scheme; // lower case, without ':'
    bool hasAuthority = false;
    std::string userinfo;
    std::string host; // lower case for the special schemes
    std::string port; // empty: none or the default
    std::string path;
    std::optional<std::string> query; // without '?'
    std::optional<std::string> fragment; // without '#'

    std::string toString() const;
};

std::optional<Url> parseUrl(std::string_view text);
// The attribute value resolved against base; as written when that fails.
std::string resolveUrl(const std::string &base, std::string_view reference);
std::string resolveUrl(const Url &base, std::string_view reference);
// The resolved address; nullopt when it cannot be resolved.
std::optional<Url> resolve(const Url &base, std::string_view reference);

struct UrlParts {
    std::string protocol, host, hostName, port, pathName, search, hash, nameProp;
};
UrlParts urlParts(const std::string &absoluteUrl);
UrlParts urlParts(const Url &url);

std::string protocolLongName(const std::string &protocol); // "http:" -> "HyperText Transfer Protocol"

// "#rrggbb" or empty.
std::string legacyColor(std::string_view value);

// Rules for parsing integers: leading blanks, sign, digits; nullopt when none.
std::optional<std::int32_t> htmlInteger(std::string_view value);
std::int32_t htmlInteger(std::string_view value, std::int32_t fallback);

} // namespace umb
