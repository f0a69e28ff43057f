/*
 * Parses and resolves URLs in a browser-like way, splits a URL into its location parts, names
 * protocols, and converts legacy HTML colour and integer attribute values. parseReference cuts a
 * text into scheme, authority, path, query and fragment; finish() then normalises the path.
 * parseUrl accepts only absolute URLs, and resolve() merges a reference with a base Url. urlParts
 * and protocolLongName feed the document information lines, and legacyColor and htmlInteger read
 * attribute values.
 */
#include "domvalues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>

namespace umb {

namespace {

bool isSpecial(const std::string &scheme)
{
    // These schemes get backslashes read as slashes, a lowercased host, dot-segment removal and a
    // "/" path when empty.
    return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "ws" || scheme == "wss"
        || scheme == "file";
}

std::string defaultPort(const std::string &scheme)
{
    // A port equal to the scheme's default is dropped; for other schemes this is empty, so every
    // given port is kept.
    if (scheme == "http" || scheme == "ws")
        return "80";
    if (scheme == "https" || scheme == "wss")
        return "443";
    if (scheme == "ftp")
        return "21";
    return {};
}

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Browsers percent-encode blanks, controls, quotes, angle brackets and
// non-ASCII bytes in the path, query and fragment.
std::string encoded(std::string_view s)
{
    // Bytes are written as '%' and two uppercase hex digits, e.g. "a b" becomes "a%20b"; '%'
    // itself is left alone, so escapes already in the text pass through unchanged.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Resolves "." and ".." segments left to right; e.g. "/a/b/../c" copies "/a" and "/b", then
// "/../c" becomes "/c" and removes "/b", giving "/a/c". A leading "../" or "./" is simply dropped,
// and ".." at the root stays at "/".
std::string removeDotSegments(std::string_view path)
{
    std::string out;
    std::string_view in = path;
    while (!in.empty()) {
        if (in.starts_with("../"))
            in.remove_prefix(3);
        else if (in.starts_with("./"))
            in.remove_prefix(2);
        else if (in.starts_with("/./"))
            in.remove_prefix(2);
        else if (in == "/.")
            in = "/";
        else if (in.starts_with("/../") || in == "/..") {
            in = in.size() == 3 ? std::string_view("/") : in.substr(3);
            // Cuts the output back to before its last '/', removing the last copied segment; with
            // no '/' the output is emptied.
            const size_t cut = out.rfind('/');
            out.erase(cut == std::string::npos ? 0 : cut);
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            // Copies one segment, with its leading '/' if any, up to the next '/'.
            const size_t next = in.find('/', in.front() == '/' ? 1 : 0);
            const size_t n = next == std::string_view::npos ? in.size() : next;
            out.append(in.substr(0, n));
            in.remove_prefix(n);
        }
    }
    return out;
}

std::string cleaned(std::string_view text)
{
    // Bytes up to 0x20 (controls and space) are trimmed from both ends, while tabs, newlines and
    // carriage returns are removed anywhere in the text.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
        text.remove_suffix(1);
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r')
            out += c;
    return out;
}

void splitQueryFragment(std::string_view &rest, Url &url)
{
    // The fragment is cut first, so a '?' inside it stays in the fragment: "p?q#f?g" gives
    // fragment "f?g" and query "q". A bare "?" or "#" sets an empty value, which differs from an
    // absent one.
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        url.fragment = encoded(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    const size_t q = rest.find('?');
    if (q != std::string_view::npos) {
        url.query = encoded(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
}

bool parseAuthority(std::string_view authority, Url &url)
{
    // The last '@' ends the userinfo, so an '@' inside the userinfo stays in it.
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        url.userinfo = std::string(authority.substr(0, at));
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // A bracketed IPv6 host must be closed, and only ":port" may follow the ']'.
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                return false;
            port = authority.substr(close + 2);
        }
    } else if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // A port is at most 5 digits; leading zeros are removed, so "080" becomes "80" and "000"
    // becomes "0", and a value over 65535 such as "99999" is refused.
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }) || port.size() > 5)
        return false;
    std::string portText(port);
    while (portText.size() > 1 && portText.front() == '0')
        portText.erase(0, 1);
    if (!portText.empty() && std::stoi(portText) > 65535)
        return false;
    // These characters are refused in a host; a bracketed host is exempt.
    if (host.find_first_of(" <>^|%") != std::string_view::npos && !host.starts_with('['))
        return false;
    url.host = isSpecial(url.scheme) ? lower(host) : std::string(host);
    url.port = portText == defaultPort(url.scheme) ? std::string() : portText;
    // A special scheme other than file must name a host.
    if (isSpecial(url.scheme) && url.scheme != "file" && url.host.empty())
        return false;
    return true;
}

// A reference split into its parts; the scheme is empty for a relative one.
struct Reference {
    Url url;
    bool hasPath = false;
};

std::optional<Reference> parseReference(std::string_view raw, const std::string &baseScheme)
{
    Reference ref;
    Url &url = ref.url;
    std::string text = cleaned(raw);
    std::string_view rest = text;
    size_t i = 0;
    // A scheme is a letter followed by letters, digits, '+', '-' or '.' and then ':'; anything
    // else, such as "a/b:c", is read as relative with no scheme.
    if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        while (i < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[i])) || rest[i] == '+' || rest[i] == '-' || rest[i] == '.'))
            ++i;
        if (i < rest.size() && rest[i] == ':') {
            url.scheme = lower(rest.substr(0, i));
            rest.remove_prefix(i + 1);
        }
    }
    // A relative reference takes the base's scheme for the special-scheme rules, while url.scheme
    // stays empty so resolve() can tell it was relative.
    const std::string &scheme = url.scheme.empty() ? baseScheme : url.scheme;
    std::string slashed;
    if (isSpecial(scheme)) {
        slashed = std::string(rest);
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        rest = slashed;
        // "http:example.org" and "http:/example.org" name a host as well.
        if (!url.scheme.empty() && url.scheme != "file" && url.scheme != baseScheme) {
            while (rest.starts_with('/'))
                rest.remove_prefix(1);
            slashed = "//" + std::string(rest);
            rest = slashed;
        }
    }
    splitQueryFragment(rest, url);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t end = rest.find('/');
        url.hasAuthority = true;
        // The copy carries the effective scheme so parseAuthority lowercases the host and drops
        // the default port by it, without giving the reference itself a scheme.
        Url withScheme = url;
        withScheme.scheme = scheme;
        if (!parseAuthority(rest.substr(0, end == std::string_view::npos ? rest.size() : end), withScheme))
            return std::nullopt;
        url.userinfo = withScheme.userinfo;
        url.host = withScheme.host;
        url.port = withScheme.port;
        // An authority with no '/' after it leaves no path; finish() later supplies "/" for
        // special schemes.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    url.path = encoded(rest);
    ref.hasPath = !rest.empty();
    return ref;
}

void finish(Url &url)
{
    // Opaque paths, such as a mailto address, are left as written.
    if (url.hasAuthority || isSpecial(url.scheme))
        url.path = removeDotSegments(url.path);
    if (isSpecial(url.scheme) && url.path.empty())
        url.path = "/";
}

} // namespace

std::string Url::toString() const
{
    std::string out = scheme + ":";
    if (hasAuthority) {
        out += "//";
        if (!userinfo.empty())
            out += userinfo + "@";
        out += host;
        if (!port.empty())
            out += ":" + port;
    }
    out += path;
    // A query that is present but empty still prints its "?"; urlParts leaves such an empty one
    // out of search.
    if (query)
        out += "?" + *query;
    if (fragment)
        out += "#" + *fragment;
    return out;
}

std::optional<Url> parseUrl(std::string_view text)
{
    auto ref = parseReference(text, {});
    // A text with no scheme is relative and is not a URL on its own.
    if (!ref || ref->url.scheme.empty())
        return std::nullopt;
    if (isSpecial(ref->url.scheme) && ref->url.scheme != "file" && !ref->url.hasAuthority)
        return std::nullopt;
    finish(ref->url);
    return ref->url;
}

std::string resolveUrl(const std::string &base, std::string_view reference)
{
    const std::optional<Url> b = parseUrl(base);
    if (b)
        return resolveUrl(*b, reference);
    // With an unusable base, only an absolute reference is normalised; any other reference is
    // returned exactly as given.
    auto parsed = parseReference(reference, {});
    if (!parsed || parsed->url.scheme.empty() || (isSpecial(parsed->url.scheme) && parsed->url.scheme != "file" && !parsed->url.hasAuthority))
        return std::string(reference);
    finish(parsed->url);
    return parsed->url.toString();
}

std::string resolveUrl(const Url &base, std::string_view reference)
{
    const std::optional<Url> url = resolve(base, reference);
    // A reference that cannot be resolved is returned unchanged.
    return url ? url->toString() : std::string(reference);
}

std::optional<Url> resolve(const Url &baseUrl, std::string_view reference)
{
    const Url *b = &baseUrl;
    const std::string &baseScheme = b->scheme;
    auto parsed = parseReference(reference, baseScheme);
    if (!parsed)
        return std::nullopt;
    Url &r = parsed->url;
    // An absolute reference is used as it stands, except one with the base's own special scheme
    // and no authority, which is resolved relative to the base.
    if (!r.scheme.empty() && !(r.scheme == b->scheme && isSpecial(r.scheme) && !r.hasAuthority)) {
        if (isSpecial(r.scheme) && r.scheme != "file" && !r.hasAuthority)
            return std::nullopt;
        finish(r);
        return std::move(r);
    }
    // Relative: needs a base with a hierarchical path.
    if (!b->hasAuthority && !b->path.starts_with('/'))
        return std::nullopt;
    Url t;
    t.scheme = b->scheme;
    // A scheme-relative reference such as "//cdn/x" keeps the base's scheme and takes everything
    // else from the reference.
    if (r.hasAuthority) {
        t.hasAuthority = true;
        t.userinfo = r.userinfo;
        t.host = r.host;
        t.port = r.port;
        t.path = r.path;
        t.query = r.query;
    } else {
        t.hasAuthority = b->hasAuthority;
        t.userinfo = b->userinfo;
        t.host = b->host;
        t.port = b->port;
        // An empty path, such as "?q" or "#f", keeps the base path, and the base query too when no
        // query is given.
        if (!parsed->hasPath) {
            t.path = b->path;
            t.query = r.query ? r.query : b->query;
        } else {
            if (r.path.starts_with('/'))
                t.path = r.path;
            else {
                // A relative path replaces the base's last segment: base "/a/b.html" and "c.html"
                // give "/a/c.html" before dot segments are removed.
                const size_t slash = b->path.rfind('/');
                t.path = (slash == std::string::npos ? std::string("/") : b->path.substr(0, slash + 1)) + r.path;
            }
            t.query = r.query;
        }
    }
    // The fragment always comes from the reference, even when it has none.
    t.fragment = r.fragment;
    finish(t);
    return t;
}

UrlParts urlParts(const std::string &absoluteUrl)
{
    const std::optional<Url> u = parseUrl(absoluteUrl);
    // An address that does not parse gives all parts empty.
    return u ? urlParts(*u) : UrlParts{};
}

UrlParts urlParts(const Url &url)
{
    UrlParts parts;
    const Url *u = &url;
    parts.protocol = u->scheme + ":";
    parts.hostName = u->host;
    parts.port = u->port;
    // host includes ":port" only when a port was kept, i.e. one other than the default.
    parts.host = u->port.empty() ? u->host : u->host + ":" + u->port;
    parts.pathName = u->path;
    parts.search = u->query && !u->query->empty() ? "?" + *u->query : std::string();
    parts.hash = u->fragment && !u->fragment->empty() ? "#" + *u->fragment : std::string();
    const size_t slash = u->path.rfind('/');
    // The last path segment: "/a/b.html" gives "b.html", and "/" gives an empty name.
    parts.nameProp = slash == std::string::npos ? u->path : u->path.substr(slash + 1);
    return parts;
}

std::string protocolLongName(const std::string &protocol)
{
    static const struct {
        const char *protocol;
        const char *name;
    } names[] = {
        {"http:", "HyperText Transfer Protocol"},
        {"https:", "HyperText Transfer Protocol with Privacy"},
        {"ftp:", "File Transfer Protocol"},
        {"file:", "File Protocol"},
        {"mailto:", "Mail To Protocol"},
        {"ws:", "WebSocket Protocol"},
        {"wss:", "WebSocket Protocol with Privacy"},
        {"news:", "Network News Protocol"},
        {"tel:", "Telephone Protocol"},
    };
    // An empty protocol gives an empty name; any protocol not in the table gives "Unknown
    // Protocol".
    if (protocol.empty())
        return {};
    for (const auto &n : names)
        if (protocol == n.protocol)
            return n.name;
    return "Unknown Protocol";
}

namespace {

// A keyword and its colour as 0xRRGGBB.
struct NamedColor {
    const char *name;
    std::uint32_t rgb;
};

// The CSS colour keywords, sorted for a binary search.
constexpr NamedColor kColors[] = {
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff}, {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff}, {"beige", 0xf5f5dc}, {"bisque", 0xffe4c4}, {"black", 0x000000},
    {"blanchedalmond", 0xffebcd}, {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00}, {"chocolate", 0xd2691e},
    {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc}, {"crimson", 0xdc143c},
    {"cyan", 0x00ffff}, {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9}, {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b}, {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00}, {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000}, {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f}, {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f}, {"darkturquoise", 0x00ced1}, {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493}, {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff}, {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff}, {"gold", 0xffd700},
    {"goldenrod", 0xdaa520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xadff2f},
    {"grey", 0x808080}, {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082}, {"ivory", 0xfffff0}, {"khaki", 0xf0e68c}, {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5}, {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd}, {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080}, {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90}, {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1}, {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa}, {"lightskyblue", 0x87cefa}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de}, {"lightyellow", 0xffffe0}, {"lime", 0x00ff00}, {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd}, {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db}, {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee}, {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa}, {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080}, {"oldlace", 0xfdf5e6},
    {"olive", 0x808000}, {"olivedrab", 0x6b8e23}, {"orange", 0xffa500}, {"orangered", 0xff4500},
    {"orchid", 0xda70d6}, {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98}, {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093}, {"papayawhip", 0xffefd5}, {"peachpuff", 0xffdab9}, {"peru", 0xcd853f},
    {"pink", 0xffc0cb}, {"plum", 0xdda0dd}, {"powderblue", 0xb0e0e6}, {"purple", 0x800080},
    {"rebeccapurple", 0x663399}, {"red", 0xff0000}, {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513}, {"salmon", 0xfa8072}, {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee}, {"sienna", 0xa0522d}, {"silver", 0xc0c0c0}, {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd}, {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f}, {"steelblue", 0x4682b4}, {"tan", 0xd2b48c}, {"teal", 0x008080},
    {"thistle", 0xd8bfd8}, {"tomato", 0xff6347}, {"turquoise", 0x40e0d0}, {"violet", 0xee82ee},
    {"wheat", 0xf5deb3}, {"white", 0xffffff}, {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

std::string hexColor(std::uint32_t rgb)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "#";
    // Six lowercase hex digits, high nibble first: 0x000080 gives "#000080".
    for (int shift = 20; shift >= 0; shift -= 4)
        out += hex[(rgb >> shift) & 15];
    return out;
}

int hexValue(char c)
{
    // -1 marks a character that is not a hex digit.
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

// Converts an HTML colour attribute the way legacy colour values are read: empty or "transparent"
// gives an empty string, a keyword or a three-digit "#rgb" is read directly, and any other text is
// forced into hex digits and split into three parts.
std::string legacyColor(std::string_view value)
{
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
        value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.remove_suffix(1);
    if (value.empty())
        return {};
    const std::string low = lower(value);
    if (low == "transparent")
        return {};
    // The comparator orders by plain string comparison, so the table must stay sorted in that
    // order for lower_bound to find each keyword.
    const auto named = std::lower_bound(std::begin(kColors), std::end(kColors), low,
                                        [](const NamedColor &c, const std::string &n) { return n.compare(c.name) > 0; });
    if (named != std::end(kColors) && low == named->name)
        return hexColor(named->rgb);
    // Each digit is repeated, since d * 17 equals 0xdd: "#abc" gives "#aabbcc".
    if (value.size() == 4 && value[0] == '#' && hexValue(value[1]) >= 0 && hexValue(value[2]) >= 0
        && hexValue(value[3]) >= 0)
        return hexColor(static_cast<std::uint32_t>(hexValue(value[1]) * 17 << 16 | hexValue(value[2]) * 17 << 8
                                                   | hexValue(value[3]) * 17));
    // Code points above U+FFFF count as "00"; other non-hex characters as '0'.
    std::string digits;
    for (size_t i = 0; i < value.size() && digits.size() < 128;) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // The lead byte sets how many bytes the character takes: 4 for a lead byte of 0xF0 or
        // more, 3 from 0xE0, otherwise 2; the loop's i < size check ends it if a character is cut
        // short.
        if (c >= 0xF0) {
            digits += "00";
            i += 4;
        } else if (c >= 0x80) {
            digits += '0';
            i += c >= 0xE0 ? 3 : 2;
        } else {
            digits += hexValue(static_cast<char>(c)) >= 0 ? static_cast<char>(c) : '0';
            ++i;
        }
    }
    // A "00" added at 127 digits can reach 129, so the digits are cut back to 128.
    if (digits.size() > 128)
        digits.resize(128);
    // The '#' has already become '0', so removing the first digit drops it.
    if (value[0] == '#')
        digits.erase(0, 1);
    // Padding to a multiple of three gives an empty string "000"; e.g. "1234567" becomes
    // "123456700", split into "123", "456" and "700".
    while (digits.empty() || digits.size() % 3 != 0)
        digits += '0';
    size_t len = digits.size() / 3;
    std::array<std::string, 3> parts = {digits.substr(0, len), digits.substr(len, len), digits.substr(2 * len, len)};
    // Over 8 digits per part, only the last 8 are kept.
    if (len > 8) {
        for (auto &p : parts)
            p.erase(0, len - 8);
        len = 8;
    }
    // Leading zeros shared by all three parts are dropped while parts are longer than 2, then each
    // part keeps its first two digits: "123", "456" and "700" give "#124570".
    while (len > 2 && parts[0][0] == '0' && parts[1][0] == '0' && parts[2][0] == '0') {
        for (auto &p : parts)
            p.erase(0, 1);
        --len;
    }
    if (len > 2)
        for (auto &p : parts)
            p.resize(2);
    std::uint32_t rgb = 0;
    for (const auto &p : parts) {
        int v = 0;
        for (char c : p)
            v = v * 16 + hexValue(c);
        rgb = rgb << 8 | static_cast<std::uint32_t>(v);
    }
    return hexColor(rgb);
}

std::optional<std::int32_t> htmlInteger(std::string_view value)
{
    size_t i = 0;
    // Leading ASCII whitespace is skipped; a sign must come directly before the first digit.
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r' || value[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i])))
        return std::nullopt;
    long long n = 0;
    // Reading stops at the first non-digit, so "12px" gives 12; a value past INT_MAX gives no
    // value.
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
        n = n * 10 + (value[i++] - '0');
        if (n > INT_MAX)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -n : n);
}

std::int32_t htmlInteger(std::string_view value, std::int32_t fallback)
{
    // A missing, non-numeric or out-of-range value gives fallback.
    return htmlInteger(value).value_or(fallback);
}

} // namespace umb
