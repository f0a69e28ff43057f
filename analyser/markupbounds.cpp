#include "markupbounds.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace umb {

namespace {

bool isOneOf(const std::string &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == n)
            return true;
    return false;
}

bool isVoidTag(const std::string &n)
{
    return isOneOf(n, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "image",
                       "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

bool isRawTextTag(const std::string &n)
{
    return isOneOf(n, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"});
}

// Elements whose end tag may be left out: a new one closes the open one.
bool closesSibling(const std::string &open, const std::string &next)
{
    if (next == "li")
        return open == "li";
    if (next == "dt" || next == "dd")
        return open == "dt" || open == "dd";
    if (next == "td" || next == "th")
        return open == "td" || open == "th";
    if (next == "tr")
        return open == "tr" || open == "td" || open == "th";
    if (next == "option" || next == "optgroup")
        return open == "option" || (next == "optgroup" && open == "optgroup");
    if (next == "tbody" || next == "thead" || next == "tfoot")
        return isOneOf(open, {"tbody", "thead", "tfoot", "tr", "td", "th"});
    if (next == "rb" || next == "rt" || next == "rp" || next == "rtc")
        return isOneOf(open, {"rb", "rt", "rp", "rtc"});
    return next == "p" && open == "p";
}

bool closesParagraph(const std::string &n)
{
    return isOneOf(n, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div",
                       "dl", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5",
                       "h6", "header", "hgroup", "hr", "main", "menu", "nav", "ol", "p", "pre", "section", "table",
                       "ul", "li", "dd", "dt"});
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

size_t findRawTextEnd(std::string_view s, size_t from, const std::string &name)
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

} // namespace

size_t MarkupBounds::depthCut(std::string_view s, size_t maxDepth)
{
    std::vector<std::string> open;
    size_t foreign = 0; // open svg and math elements
    const auto popTo = [&](size_t k) {
        for (size_t m = k; m < open.size(); ++m)
            if (open[m] == "svg" || open[m] == "math")
                --foreign;
        open.resize(k);
    };
    std::string name;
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
        name.clear();
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])) && s[j] != '/' && s[j] != '>')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(s[j++])));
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
        if (isRawTextTag(name) && foreign == 0) {
            i = findRawTextEnd(s, i, name);
            continue;
        }
        if ((isVoidTag(name) && foreign == 0) || (selfClosed && foreign > 0))
            continue;
        // Close what the new tag implicitly ends, looking a few levels down elements may still be open inside a list item).
        // (inline elements may still be open inside a list item; a new row
        // closes its open cell and the row itself). Lists, tables and
        // blocks bound the search.
        size_t closeAt = open.size();
        for (size_t k = open.size(), seen = 0; k-- > 0 && seen < 8; ++seen) {
            if (closesSibling(open[k], name) || (open[k] == "p" && closesParagraph(name)))
                closeAt = k;
            else if (isOneOf(open[k], {"ul", "ol", "dl", "table", "select", "div", "body", "html"}))
                break;
        }
        popTo(closeAt);
        if (open.size() >= maxDepth)
            return tagStart;
        if (name == "svg" || name == "math")
            ++foreign;
        open.push_back(name);
    }
}

} // namespace umb
