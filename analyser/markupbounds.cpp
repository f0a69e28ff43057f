#include "markupbounds.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace umb {

namespace {

// Tag names are compared by a hash of their lower-case letters: the scan
// runs over every tag of the page before gumbo does. Two names of the
// switches below hashing alike would not compile (duplicate case labels).
using Name = std::uint32_t;

constexpr Name hashName(std::string_view s)
{
    Name h = 2166136261u;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr Name operator""_tag(const char *s, size_t n)
{
    return hashName(std::string_view(s, n));
}

bool isVoidTag(Name n)
{
    switch (n) {
    case "area"_tag: case "base"_tag: case "basefont"_tag: case "bgsound"_tag: case "br"_tag: case "col"_tag:
    case "embed"_tag: case "frame"_tag: case "hr"_tag: case "img"_tag: case "image"_tag: case "input"_tag:
    case "keygen"_tag: case "link"_tag: case "meta"_tag: case "param"_tag: case "source"_tag: case "track"_tag:
    case "wbr"_tag:
        return true;
    default:
        return false;
    }
}

// The name of a raw-text element (whose content holds no tags), else empty.
std::string_view rawTextName(Name n)
{
    switch (n) {
    case "script"_tag: return "script";
    case "style"_tag: return "style";
    case "textarea"_tag: return "textarea";
    case "title"_tag: return "title";
    case "xmp"_tag: return "xmp";
    case "iframe"_tag: return "iframe";
    case "noembed"_tag: return "noembed";
    case "noframes"_tag: return "noframes";
    case "noscript"_tag: return "noscript";
    default: return {};
    }
}

bool isTableSection(Name n)
{
    return n == "tbody"_tag || n == "thead"_tag || n == "tfoot"_tag;
}

bool isRuby(Name n)
{
    return n == "rb"_tag || n == "rt"_tag || n == "rp"_tag || n == "rtc"_tag;
}

bool isCell(Name n)
{
    return n == "td"_tag || n == "th"_tag;
}

// Elements whose end tag may be left out: a new one closes the open one.
bool closesSibling(Name open, Name next)
{
    switch (next) {
    case "li"_tag: return open == "li"_tag;
    case "dt"_tag: case "dd"_tag: return open == "dt"_tag || open == "dd"_tag;
    case "td"_tag: case "th"_tag: return isCell(open);
    case "tr"_tag: return open == "tr"_tag || isCell(open);
    case "option"_tag: return open == "option"_tag;
    case "optgroup"_tag: return open == "option"_tag || open == "optgroup"_tag;
    case "tbody"_tag: case "thead"_tag: case "tfoot"_tag: return isTableSection(open) || open == "tr"_tag || isCell(open);
    case "rb"_tag: case "rt"_tag: case "rp"_tag: case "rtc"_tag: return isRuby(open);
    case "p"_tag: return open == "p"_tag;
    default: return false;
    }
}

bool closesParagraph(Name n)
{
    switch (n) {
    case "address"_tag: case "article"_tag: case "aside"_tag: case "blockquote"_tag: case "center"_tag:
    case "details"_tag: case "dialog"_tag: case "dir"_tag: case "div"_tag: case "dl"_tag: case "fieldset"_tag:
    case "figcaption"_tag: case "figure"_tag: case "footer"_tag: case "form"_tag: case "h1"_tag: case "h2"_tag:
    case "h3"_tag: case "h4"_tag: case "h5"_tag: case "h6"_tag: case "header"_tag: case "hgroup"_tag:
    case "hr"_tag: case "main"_tag: case "menu"_tag: case "nav"_tag: case "ol"_tag: case "p"_tag: case "pre"_tag:
    case "section"_tag: case "table"_tag: case "ul"_tag: case "li"_tag: case "dd"_tag: case "dt"_tag:
        return true;
    default:
        return false;
    }
}

// Lists, tables and blocks bound the search for what a new tag closes.
bool isBoundary(Name n)
{
    switch (n) {
    case "ul"_tag: case "ol"_tag: case "dl"_tag: case "table"_tag: case "select"_tag: case "div"_tag:
    case "body"_tag: case "html"_tag:
        return true;
    default:
        return false;
    }
}

bool isForeignRoot(Name n)
{
    return n == "svg"_tag || n == "math"_tag;
}

size_t skipTo(std::string_view s, size_t from, std::string_view what)
{
    const size_t at = s.find(what, from);
    return at == std::string_view::npos ? s.size() : at + what.size();
}

// Position after the '>' of a tag whose name ended at i; sets selfClosed.
size_t skipAttributes(std::string_view s, size_t i, bool *selfClosed)
{
    *selfClosed = false;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '>') {
            *selfClosed = i > 0 && s[i - 1] == '/';
            return i + 1;
        }
        if (c == '"' || c == '\'') {
            const size_t close = s.find(c, i + 1);
            if (close == std::string_view::npos)
                return s.size();
            i = close + 1;
            continue;
        }
        ++i;
    }
    return s.size();
}

size_t findRawTextEnd(std::string_view s, size_t from, std::string_view name)
{
    for (size_t at = s.find("</", from); at != std::string_view::npos; at = s.find("</", at + 2)) {
        if (at + 2 + name.size() > s.size())
            break;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(s[at + 2 + k])) == name[k];
        if (same)
            return at;
    }
    return s.size();
}

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

} // namespace

size_t MarkupBounds::depthCut(std::string_view s, size_t maxDepth)
{
    std::vector<Name> open;
    size_t foreign = 0; // open svg and math elements
    const auto popTo = [&](size_t k) {
        for (size_t m = k; m < open.size(); ++m)
            if (isForeignRoot(open[m]))
                --foreign;
        open.resize(k);
    };
    size_t i = 0;
    while (true) {
        i = s.find('<', i);
        if (i == std::string_view::npos || i + 1 >= s.size())
            return std::string_view::npos;
        const size_t tagStart = i;
        const char c = s[i + 1];
        if (c == '!') {
            i = s.substr(i, 4) == "<!--" ? skipTo(s, i + 4, "-->") : skipTo(s, i + 2, ">");
            continue;
        }
        if (c == '?') {
            i = skipTo(s, i + 2, ">");
            continue;
        }
        const bool end = c == '/';
        size_t j = i + (end ? 2 : 1);
        if (j >= s.size() || !std::isalpha(static_cast<unsigned char>(s[j]))) {
            ++i;
            continue;
        }
        Name name = 2166136261u;
        for (; j < s.size() && !endsName(s[j]); ++j) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(s[j])));
            name = (name ^ static_cast<unsigned char>(lower)) * 16777619u;
        }
        bool selfClosed = false;
        i = skipAttributes(s, j, &selfClosed);
        if (end) {
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k] == name) {
                    popTo(k);
                    break;
                }
            }
            continue;
        }
        if (foreign == 0) {
            if (const std::string_view raw = rawTextName(name); !raw.empty()) {
                i = findRawTextEnd(s, i, raw);
                continue;
            }
        }
        if ((isVoidTag(name) && foreign == 0) || (selfClosed && foreign > 0))
            continue;
        // Close what the new tag implicitly ends, looking a few levels down:
        // inline elements may still be open inside a list item, and a new
        // row closes its open cell and the row itself.
        size_t closeAt = open.size();
        for (size_t k = open.size(), seen = 0; k-- > 0 && seen < 8; ++seen) {
            if (closesSibling(open[k], name) || (open[k] == "p"_tag && closesParagraph(name)))
                closeAt = k;
            else if (isBoundary(open[k]))
                break;
        }
        popTo(closeAt);
        if (open.size() >= maxDepth)
            return tagStart;
        if (isForeignRoot(name))
            ++foreign;
        open.push_back(name);
    }
}

} // namespace umb
