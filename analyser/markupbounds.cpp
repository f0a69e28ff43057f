#include "markupbounds.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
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

constexpr Name Marker = 0; // a marker in the list of active formatting elements

bool isVoid(Name n)
{
    switch (n) {
    case "area"_tag: case "base"_tag: case "basefont"_tag: case "bgsound"_tag: case "br"_tag: case "col"_tag:
    case "embed"_tag: case "frame"_tag: case "hr"_tag: case "img"_tag: case "image"_tag: case "input"_tag:
    case "keygen"_tag: case "link"_tag: case "meta"_tag: case "param"_tag: case "source"_tag: case "track"_tag:
    case "wbr"_tag: case "isindex"_tag:
        return true;
    default:
        return false;
    }
}

// Elements whose content the tokenizer reads as text up to their end tag.
// noscript is not one: with scripting off (gumbo has none) its content is markup.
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
    default: return {};
    }
}

bool isFormatting(Name n)
{
    switch (n) {
    case "a"_tag: case "b"_tag: case "big"_tag: case "code"_tag: case "em"_tag: case "font"_tag: case "i"_tag:
    case "nobr"_tag: case "s"_tag: case "small"_tag: case "strike"_tag: case "strong"_tag: case "tt"_tag:
    case "u"_tag:
        return true;
    default:
        return false;
    }
}

bool isSpecial(Name n)
{
    switch (n) {
    case "address"_tag: case "applet"_tag: case "area"_tag: case "article"_tag: case "aside"_tag: case "base"_tag:
    case "basefont"_tag: case "bgsound"_tag: case "blockquote"_tag: case "body"_tag: case "br"_tag:
    case "button"_tag: case "caption"_tag: case "center"_tag: case "col"_tag: case "colgroup"_tag: case "dd"_tag:
    case "details"_tag: case "dir"_tag: case "div"_tag: case "dl"_tag: case "dt"_tag: case "embed"_tag:
    case "fieldset"_tag: case "figcaption"_tag: case "figure"_tag: case "footer"_tag: case "form"_tag:
    case "frame"_tag: case "frameset"_tag: case "h1"_tag: case "h2"_tag: case "h3"_tag: case "h4"_tag:
    case "h5"_tag: case "h6"_tag: case "head"_tag: case "header"_tag: case "hgroup"_tag: case "hr"_tag:
    case "html"_tag: case "iframe"_tag: case "img"_tag: case "input"_tag: case "isindex"_tag: case "keygen"_tag:
    case "li"_tag: case "link"_tag: case "listing"_tag: case "main"_tag: case "marquee"_tag: case "menu"_tag:
    case "meta"_tag: case "nav"_tag: case "noembed"_tag: case "noframes"_tag: case "noscript"_tag:
    case "object"_tag: case "ol"_tag: case "p"_tag: case "param"_tag: case "plaintext"_tag: case "pre"_tag:
    case "script"_tag: case "section"_tag: case "select"_tag: case "source"_tag: case "style"_tag:
    case "summary"_tag: case "table"_tag: case "tbody"_tag: case "td"_tag: case "template"_tag:
    case "textarea"_tag: case "tfoot"_tag: case "th"_tag: case "thead"_tag: case "title"_tag: case "tr"_tag:
    case "track"_tag: case "ul"_tag: case "wbr"_tag: case "xmp"_tag:
        return true;
    default:
        return false;
    }
}

// Where a search for an element "in scope" stops (HTML elements; the
// foreign integration points below bound it too).
bool boundsScope(Name n)
{
    switch (n) {
    case "applet"_tag: case "caption"_tag: case "html"_tag: case "table"_tag: case "td"_tag: case "th"_tag:
    case "marquee"_tag: case "object"_tag: case "template"_tag:
        return true;
    default:
        return false;
    }
}

bool closesParagraph(Name n)
{
    switch (n) {
    case "address"_tag: case "article"_tag: case "aside"_tag: case "blockquote"_tag: case "center"_tag:
    case "details"_tag: case "dialog"_tag: case "dir"_tag: case "div"_tag: case "dl"_tag: case "fieldset"_tag:
    case "figcaption"_tag: case "figure"_tag: case "footer"_tag: case "header"_tag: case "hgroup"_tag:
    case "main"_tag: case "menu"_tag: case "nav"_tag: case "ol"_tag: case "p"_tag: case "section"_tag:
    case "summary"_tag: case "ul"_tag: case "pre"_tag: case "listing"_tag:
        return true;
    default:
        return false;
    }
}

// End tags that close their element when it is in scope.
bool isBlockEnd(Name n)
{
    return closesParagraph(n) || n == "button"_tag;
}

bool isHeading(Name n)
{
    return n == "h1"_tag || n == "h2"_tag || n == "h3"_tag || n == "h4"_tag || n == "h5"_tag || n == "h6"_tag;
}

bool hasImpliedEnd(Name n)
{
    switch (n) {
    case "dd"_tag: case "dt"_tag: case "li"_tag: case "optgroup"_tag: case "option"_tag: case "p"_tag:
    case "rb"_tag: case "rp"_tag: case "rt"_tag: case "rtc"_tag:
        return true;
    default:
        return false;
    }
}

bool pushesMarker(Name n)
{
    switch (n) {
    case "td"_tag: case "th"_tag: case "caption"_tag: case "applet"_tag: case "marquee"_tag: case "object"_tag:
    case "template"_tag:
        return true;
    default:
        return false;
    }
}

bool isTableSection(Name n)
{
    return n == "tbody"_tag || n == "thead"_tag || n == "tfoot"_tag;
}

bool isCell(Name n)
{
    return n == "td"_tag || n == "th"_tag;
}

bool isTablePart(Name n)
{
    return n == "table"_tag || isTableSection(n) || n == "tr"_tag || isCell(n) || n == "caption"_tag
        || n == "colgroup"_tag;
}

// HTML elements that end foreign (svg, math) content when they start in it.
bool breaksOutOfForeign(Name n)
{
    switch (n) {
    case "b"_tag: case "big"_tag: case "blockquote"_tag: case "body"_tag: case "br"_tag: case "center"_tag:
    case "code"_tag: case "dd"_tag: case "div"_tag: case "dl"_tag: case "dt"_tag: case "em"_tag: case "embed"_tag:
    case "h1"_tag: case "h2"_tag: case "h3"_tag: case "h4"_tag: case "h5"_tag: case "h6"_tag: case "head"_tag:
    case "hr"_tag: case "i"_tag: case "img"_tag: case "li"_tag: case "listing"_tag: case "menu"_tag:
    case "meta"_tag: case "nobr"_tag: case "ol"_tag: case "p"_tag: case "pre"_tag: case "ruby"_tag: case "s"_tag:
    case "small"_tag: case "span"_tag: case "strong"_tag: case "strike"_tag: case "sub"_tag: case "sup"_tag:
    case "table"_tag: case "tt"_tag: case "u"_tag: case "ul"_tag: case "var"_tag: case "font"_tag:
        return true;
    default:
        return false;
    }
}

// Foreign elements whose content is HTML again: MathML's text and
// annotation elements, SVG's foreignObject, desc and title.
bool isIntegrationPoint(Name n, bool math)
{
    switch (n) {
    case "mi"_tag: case "mo"_tag: case "mn"_tag: case "ms"_tag: case "mtext"_tag: case "annotation-xml"_tag:
        return math;
    case "foreignobject"_tag: case "desc"_tag: case "title"_tag:
        return !math;
    default:
        return false;
    }
}

// Start tags after which a frameset may still replace the body (stricter
// than the tree builder: what may not is counted as nesting).
bool keepsFramesetOk(Name n)
{
    switch (n) {
    case "html"_tag: case "head"_tag: case "body"_tag: case "meta"_tag: case "link"_tag: case "base"_tag:
    case "title"_tag: case "style"_tag: case "script"_tag: case "noscript"_tag: case "template"_tag:
    case "basefont"_tag: case "bgsound"_tag: case "frameset"_tag: case "frame"_tag: case "noframes"_tag:
        return true;
    default:
        return false;
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAlpha(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::uint64_t hashBytes(std::string_view s)
{
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

struct Tag {
    Name name = 0;
    std::uint32_t nameFrom = 0; // the name in the page
    std::uint32_t nameLength = 0;
    bool end = false;
    bool selfClosed = false;
    std::uint64_t attributes = 0; // hash of the attribute text, for identical formatting elements
};

// The tokenizer and a tree builder that keeps only the stack of open
// elements and the list of active formatting elements, by name.
class Scanner {
public:
    Scanner(std::string_view s, size_t maxDepth, size_t maxAttributes,
            std::vector<std::pair<size_t, size_t>> *drops)
        : m_s(s)
        , m_maxDepth(maxDepth)
        , m_maxAttributes(maxAttributes)
        , m_drops(drops)
    {
    }

    size_t run();

private:
    struct Open {
        Name name;
        std::uint32_t id;
        bool foreign;
        bool math = false; // a foreign element in MathML, else in SVG
        std::uint32_t nameFrom = 0; // the name in the page; none for implied elements
        std::uint32_t nameLength = 0;
        // Depth in the tree. Not always the stack position: an element taken
        // off the stack from its middle stays the parent of what is open
        // inside it.
        size_t depth = 1;
    };
    struct Active {
        Name name; // Marker for a marker
        std::uint32_t id;
        std::uint64_t attributes;
    };

    // Tokenizer.
    size_t readTag(size_t i, Tag *tag);
    size_t skipComment(size_t i) const;
    size_t skipToGt(size_t i) const;
    size_t rawTextEnd(size_t from, std::string_view name) const;

    // Tree builder.
    bool startTag(const Tag &tag);
    void endTag(Name name);
    bool htmlStartTag(const Tag &tag);
    bool tableStartTag(Name name);
    bool push(Name name, bool foreign = false);
    void popTo(size_t k);
    void eraseAt(size_t k);
    size_t findInScope(Name name, Name extraBoundary = 0, Name otherBoundary = 0) const;
    size_t findInTableScope(Name name) const;
    void closeParagraph();
    void generateImpliedEnds(Name except);
    bool reconstruct();
    void addFormatting(Name name, std::uint64_t attributes);
    size_t activeIndex(std::uint32_t id) const;
    size_t activeAfterMarker(Name name) const;
    void clearToMarker();
    void adoptionAgency(Name subject);
    void anyOtherEndTag(Name name);
    bool unknownToGumbo(std::uint32_t from, std::uint32_t length) const;
    bool live(std::uint32_t id) const { return id < m_live.size() && m_live[id]; }
    // Text reopens formatting elements where it is HTML content: not in
    // foreign content, a select or a frameset.
    bool textReopens() const
    {
        if (m_inFrameset || (!m_open.empty() && m_open.back().foreign && !integration(m_open.back())))
            return false;
        for (size_t k = m_open.size(); m_selects > 0 && k-- > 0;) {
            if (m_open[k].name == "select"_tag)
                return false;
            if (m_open[k].name == "template"_tag)
                break;
        }
        return true;
    }
    // MathML's mi or SVG's desc are special, an HTML element of that name is not.
    static bool integration(const Open &o) { return o.foreign && isIntegrationPoint(o.name, o.math); }
    static bool special(const Open &o) { return o.foreign ? integration(o) : isSpecial(o.name); }
    static bool scope(const Open &o) { return o.foreign ? integration(o) : boundsScope(o.name); }

    std::string_view m_s;
    size_t m_maxDepth;
    size_t m_maxAttributes;
    std::vector<std::pair<size_t, size_t>> *m_drops;
    std::vector<Open> m_open;
    std::vector<Active> m_active;
    std::vector<char> m_live; // by element id: on the stack of open elements
    std::uint32_t m_nextId = 0;
    size_t m_foreign = 0;   // open elements in svg or math
    size_t m_selects = 0;   // open select elements
    bool m_form = false;    // the tree builder's form element pointer is set
    bool m_framesetOk = true; // nothing yet that a frameset could not replace
    bool m_inFrameset = false;
    Tag m_tag;              // the tag being handled
};

// Position after the tag whose '<' is at i, or npos when the page ends
// inside it (the tokenizer drops such a tag). Attributes follow the
// tokenizer's states: a quote opens a value only right after '='.
size_t Scanner::readTag(size_t i, Tag *tag)
{
    const std::string_view s = m_s;
    tag->end = s[i + 1] == '/';
    size_t j = i + (tag->end ? 2 : 1);
    Name name = 2166136261u;
    for (; j < s.size() && !isBlank(s[j]) && s[j] != '/' && s[j] != '>'; ++j) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(s[j])));
        name = (name ^ static_cast<unsigned char>(lower)) * 16777619u;
    }
    tag->name = name;
    tag->nameFrom = static_cast<std::uint32_t>(i + (tag->end ? 2 : 1));
    tag->nameLength = static_cast<std::uint32_t>(j - tag->nameFrom);
    tag->selfClosed = false;
    const size_t attributesFrom = j;
    size_t count = 0;
    size_t dropFrom = std::string_view::npos;
    size_t lastEnd = j;
    const auto finish = [&](size_t after) {
        if (dropFrom != std::string_view::npos && m_drops)
            m_drops->emplace_back(dropFrom, lastEnd);
        size_t a = attributesFrom, b = lastEnd;
        while (a < b && isBlank(s[a]))
            ++a;
        tag->attributes = hashBytes(s.substr(a, b - a));
        return after;
    };
    while (true) {
        while (j < s.size() && isBlank(s[j]))
            ++j;
        if (j >= s.size())
            return std::string_view::npos;
        if (s[j] == '>')
            return finish(j + 1);
        if (s[j] == '/') {
            if (j + 1 < s.size() && s[j + 1] == '>') {
                tag->selfClosed = true;
                return finish(j + 2);
            }
            ++j;
            continue;
        }
        // An attribute name; a leading '=' belongs to it.
        if (++count == m_maxAttributes + 1)
            dropFrom = j;
        ++j;
        while (j < s.size() && !isBlank(s[j]) && s[j] != '/' && s[j] != '>' && s[j] != '=')
            ++j;
        lastEnd = j;
        while (j < s.size() && isBlank(s[j]))
            ++j;
        if (j >= s.size())
            return std::string_view::npos;
        if (s[j] != '=')
            continue;
        ++j;
        while (j < s.size() && isBlank(s[j]))
            ++j;
        if (j >= s.size())
            return std::string_view::npos;
        if (s[j] == '"' || s[j] == '\'') {
            const size_t close = s.find(s[j], j + 1);
            if (close == std::string_view::npos)
                return std::string_view::npos;
            j = close + 1;
        } else {
            while (j < s.size() && !isBlank(s[j]) && s[j] != '>')
                ++j;
        }
        lastEnd = j;
    }
}

// Position after a comment opened at i ("<!--"); npos when it runs to the end.
size_t Scanner::skipComment(size_t i) const
{
    const std::string_view s = m_s;
    const size_t j = i + 4;
    if (j < s.size() && s[j] == '>')
        return j + 1; // "<!-->"
    if (s.substr(j, 2) == "->")
        return j + 2; // "<!--->"
    for (size_t k = s.find("--", j); k != std::string_view::npos; k = s.find("--", k + 1)) {
        if (k + 2 < s.size() && s[k + 2] == '>')
            return k + 3;
        if (s.substr(k + 2, 2) == "!>")
            return k + 4;
    }
    return std::string_view::npos;
}

size_t Scanner::skipToGt(size_t i) const
{
    const size_t gt = m_s.find('>', i);
    return gt == std::string_view::npos ? gt : gt + 1;
}

// Start of the end tag that closes a raw-text element: "</name" followed by
// a blank, '/' or '>'; npos when there is none.
size_t Scanner::rawTextEnd(size_t from, std::string_view name) const
{
    const std::string_view s = m_s;
    for (size_t at = s.find("</", from); at != std::string_view::npos; at = s.find("</", at + 2)) {
        const size_t after = at + 2 + name.size();
        if (after >= s.size())
            break;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(s[at + 2 + k])) == name[k];
        if (same && (isBlank(s[after]) || s[after] == '/' || s[after] == '>'))
            return at;
    }
    return std::string_view::npos;
}

bool Scanner::push(Name name, bool foreign)
{
    const size_t depth = m_open.empty() ? 1 : m_open.back().depth + 1;
    if (depth > m_maxDepth)
        return false;
    const std::uint32_t id = m_nextId++;
    if (m_live.size() <= id)
        m_live.resize(std::max<size_t>(1024, m_live.size() * 2));
    m_live[id] = 1;
    Open open{name, id, foreign};
    open.depth = depth;
    open.math = foreign
        && (name == "math"_tag
            || (name != "svg"_tag && !m_open.empty() && m_open.back().foreign && m_open.back().math));
    if (name == m_tag.name) {
        open.nameFrom = m_tag.nameFrom;
        open.nameLength = m_tag.nameLength;
    }
    m_open.push_back(open);
    m_foreign += foreign;
    m_selects += name == "select"_tag;
    return true;
}

void Scanner::eraseAt(size_t k)
{
    const Open &o = m_open[k];
    m_live[o.id] = 0;
    m_foreign -= o.foreign;
    m_selects -= o.name == "select"_tag;
    m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(k));
}

void Scanner::popTo(size_t k)
{
    size_t markers = 0;
    for (size_t m = k; m < m_open.size(); ++m) {
        m_live[m_open[m].id] = 0;
        m_foreign -= m_open[m].foreign;
        m_selects -= m_open[m].name == "select"_tag;
        markers += !m_open[m].foreign && pushesMarker(m_open[m].name);
    }
    m_open.resize(std::min(k, m_open.size()));
    // A cell, caption, applet, marquee, object or template that closes,
    // however it closes, takes its formatting elements with it.
    for (; markers > 0; --markers)
        clearToMarker();
}

size_t Scanner::findInScope(Name name, Name extraBoundary, Name otherBoundary) const
{
    for (size_t k = m_open.size(); k-- > 0;) {
        const Name n = m_open[k].name;
        if (n == name && !m_open[k].foreign)
            return k;
        if (scope(m_open[k]) || n == extraBoundary || n == otherBoundary)
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

size_t Scanner::findInTableScope(Name name) const
{
    for (size_t k = m_open.size(); k-- > 0;) {
        const Name n = m_open[k].name;
        if (n == name)
            return k;
        if (n == "table"_tag || n == "template"_tag)
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

void Scanner::generateImpliedEnds(Name except)
{
    while (!m_open.empty() && hasImpliedEnd(m_open.back().name) && m_open.back().name != except)
        popTo(m_open.size() - 1);
}

void Scanner::closeParagraph()
{
    const size_t k = findInScope("p"_tag, "button"_tag);
    if (k != std::string_view::npos)
        popTo(k);
}

size_t Scanner::activeIndex(std::uint32_t id) const
{
    for (size_t k = m_active.size(); k-- > 0;) {
        if (m_active[k].name != Marker && m_active[k].id == id)
            return k;
    }
    return std::string_view::npos;
}

size_t Scanner::activeAfterMarker(Name name) const
{
    for (size_t k = m_active.size(); k-- > 0;) {
        if (m_active[k].name == Marker)
            break;
        if (m_active[k].name == name)
            return k;
    }
    return std::string_view::npos;
}

void Scanner::clearToMarker()
{
    while (!m_active.empty()) {
        const bool marker = m_active.back().name == Marker;
        m_active.pop_back();
        if (marker)
            break;
    }
}

// Formatting elements closed by a block end reopen at the next text or
// inline start tag: they add to the depth again.
bool Scanner::reconstruct()
{
    if (m_active.empty() || m_active.back().name == Marker || live(m_active.back().id))
        return true;
    size_t k = m_active.size() - 1;
    while (k > 0 && m_active[k - 1].name != Marker && !live(m_active[k - 1].id))
        --k;
    for (; k < m_active.size(); ++k) {
        if (!push(m_active[k].name))
            return false;
        m_active[k].id = m_open.back().id;
    }
    return true;
}

// At most three identical formatting elements stay active (Noah's Ark).
void Scanner::addFormatting(Name name, std::uint64_t attributes)
{
    size_t same = 0, earliest = std::string_view::npos;
    for (size_t k = m_active.size(); k-- > 0;) {
        if (m_active[k].name == Marker)
            break;
        if (m_active[k].name == name && m_active[k].attributes == attributes) {
            ++same;
            earliest = k;
        }
    }
    if (same >= 3)
        m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(earliest));
    m_active.push_back({name, m_open.back().id, attributes});
}

// Gumbo tells elements apart by its tag number only, and every name it does
// not know has the same one: the end tag of one unknown name closes the
// nearest open element of any unknown name.
bool Scanner::unknownToGumbo(std::uint32_t from, std::uint32_t length) const
{
    return length > 0 && gumbo_tagn_enum(m_s.data() + from, length) == GUMBO_TAG_UNKNOWN;
}

void Scanner::anyOtherEndTag(Name name)
{
    int unknownEnd = -1; // not yet looked up
    for (size_t k = m_open.size(); k-- > 0;) {
        const Open &o = m_open[k];
        if (o.name == name) {
            popTo(k);
            return;
        }
        if (!o.foreign && o.nameLength > 0 && m_tag.end && m_tag.name == name) {
            if (unknownEnd < 0)
                unknownEnd = unknownToGumbo(m_tag.nameFrom, m_tag.nameLength);
            if (unknownEnd && unknownToGumbo(o.nameFrom, o.nameLength)) {
                popTo(k);
                return;
            }
        }
        if (special(o))
            return; // the tree builder ignores the end tag
    }
}

// The adoption agency: a misnested formatting end tag keeps the blocks
// opened inside the formatting element open and moves a copy of that
// element below them, so the depth does not shrink as a plain pop would.
void Scanner::adoptionAgency(Name subject)
{
    if (!m_open.empty() && m_open.back().name == subject && activeIndex(m_open.back().id) == std::string_view::npos) {
        popTo(m_open.size() - 1);
        return;
    }
    for (int outer = 0; outer < 8; ++outer) {
        size_t fi = activeAfterMarker(subject);
        if (fi == std::string_view::npos) {
            anyOtherEndTag(subject);
            return;
        }
        const std::uint32_t fid = m_active[fi].id;
        if (!live(fid)) {
            m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(fi));
            return;
        }
        size_t f = m_open.size();
        while (f-- > 0 && m_open[f].id != fid) {
        }
        for (size_t k = f + 1; k < m_open.size(); ++k) {
            if (scope(m_open[k]))
                return; // not in scope: ignored
        }
        size_t b = f + 1;
        while (b < m_open.size() && !special(m_open[b]))
            ++b;
        if (b == m_open.size()) {
            popTo(f);
            m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(fi));
            return;
        }
        const size_t blockDepth = m_open[b].depth;
        int inner = 0;
        for (size_t k = b; k-- > f + 1;) {
            size_t ai = activeIndex(m_open[k].id);
            if (++inner > 3 && ai != std::string_view::npos) {
                m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(ai));
                ai = std::string_view::npos;
            }
            if (ai == std::string_view::npos) {
                eraseAt(k);
                --b;
            } else {
                m_live[m_open[k].id] = 0;
                const std::uint32_t id = m_nextId++;
                if (m_live.size() <= id)
                    m_live.resize(m_live.size() * 2);
                m_live[id] = 1;
                m_open[k].id = id;
                m_active[ai].id = id;
            }
        }
        fi = activeIndex(fid);
        Open clone{subject, m_nextId++, false};
        if (m_live.size() <= clone.id)
            m_live.resize(m_live.size() * 2);
        eraseAt(f);
        --b;
        // The tree now runs: the formatting element's parent, the copies of
        // the formatting elements that were between, the furthest block, the
        // new formatting element, then what was inside the furthest block.
        size_t depth = f > 0 ? m_open[f - 1].depth : 0;
        for (size_t k = f; k <= b; ++k)
            m_open[k].depth = ++depth;
        clone.depth = depth + 1;
        for (size_t k = b + 1; k < m_open.size(); ++k)
            m_open[k].depth = m_open[k].depth + clone.depth > blockDepth ? m_open[k].depth + clone.depth - blockDepth : 1;
        m_open.insert(m_open.begin() + static_cast<std::ptrdiff_t>(b + 1), clone);
        m_live[clone.id] = 1;
        if (fi != std::string_view::npos)
            m_active[fi].id = clone.id;
    }
}

void Scanner::endTag(Name name)
{
    size_t k = std::string_view::npos;
    if (m_inFrameset) {
        if (!m_open.empty() && m_open.back().name == name && (name == "frameset"_tag || name == "noframes"_tag))
            popTo(m_open.size() - 1);
        return;
    }
    // In foreign content an end tag closes the nearest foreign element of
    // its name, whatever the name (even "html"); past the foreign elements
    // the HTML rules apply.
    for (size_t k = m_open.size(); k-- > 0 && m_open[k].foreign;) {
        if (m_open[k].name == name) {
            popTo(k);
            return;
        }
    }
    switch (name) {
    case "html"_tag: case "head"_tag: case "body"_tag: case "br"_tag:
        return;
    case "p"_tag:
        closeParagraph();
        return;
    case "li"_tag:
        k = findInScope(name, "ul"_tag, "ol"_tag);
        break;
    case "h1"_tag: case "h2"_tag: case "h3"_tag: case "h4"_tag: case "h5"_tag: case "h6"_tag:
        for (size_t m = m_open.size(); m-- > 0;) {
            if (isHeading(m_open[m].name)) {
                k = m;
                break;
            }
            if (scope(m_open[m]))
                break;
        }
        break;
    case "form"_tag:
        m_form = false;
        k = findInScope(name);
        if (k != std::string_view::npos)
            eraseAt(k); // only the form itself is removed
        return;
    case "applet"_tag: case "marquee"_tag: case "object"_tag: case "caption"_tag: case "td"_tag: case "th"_tag:
    case "template"_tag:
        if (name == "template"_tag) {
            // A template ends wherever it is open, scope or not.
            for (size_t m = m_open.size(); m-- > 0;) {
                if (m_open[m].name == name && !m_open[m].foreign) {
                    k = m;
                    break;
                }
            }
        } else {
            k = name == "caption"_tag || isCell(name) ? findInTableScope(name) : findInScope(name);
        }
        if (k != std::string_view::npos)
            popTo(k);
        return;
    case "table"_tag: case "tbody"_tag: case "thead"_tag: case "tfoot"_tag: case "tr"_tag:
        k = findInTableScope(name);
        break;
    case "select"_tag:
        // Not past a template: its content does not end a select around it.
        for (size_t m = m_open.size(); m-- > 0 && m_open[m].name != "template"_tag;) {
            if (m_open[m].name == name) {
                k = m;
                break;
            }
        }
        break;
    default:
        if (isFormatting(name)) {
            adoptionAgency(name);
            return;
        }
        if (isBlockEnd(name) || name == "dd"_tag || name == "dt"_tag) {
            k = findInScope(name);
            break;
        }
        anyOtherEndTag(name);
        return;
    }
    if (k != std::string_view::npos)
        popTo(k);
}

// Start tags inside a table: cells and rows get the sections and rows the
// tree builder adds around them. False when the depth limit is reached.
bool Scanner::tableStartTag(Name name)
{
    for (int again = 0; again < 4; ++again) {
        size_t k = m_open.size();
        while (k-- > 0 && !isTablePart(m_open[k].name) && m_open[k].name != "template"_tag) {
        }
        if (k == static_cast<size_t>(-1) || m_open[k].name == "template"_tag)
            return true; // no table open: the tree builder ignores the tag
        const Name at = m_open[k].name;
        if (isCell(at) || at == "caption"_tag) {
            if (name == "caption"_tag || name == "colgroup"_tag || isCell(name) || name == "tr"_tag
                || isTableSection(name)) {
                popTo(k); // the open cell or caption ends first
                continue;
            }
            return true;
        }
        if (at == "colgroup"_tag) {
            popTo(k);
            continue;
        }
        if (at == "tr"_tag) {
            if (isCell(name)) {
                popTo(k + 1);
                return push(name);
            }
            popTo(k); // a row, section or caption ends the row
            continue;
        }
        if (isTableSection(at)) {
            if (isCell(name)) {
                popTo(k + 1);
                return push("tr"_tag) && push(name);
            }
            if (name == "tr"_tag) {
                popTo(k + 1);
                return push(name);
            }
            popTo(k);
            continue;
        }
        // at is the table itself
        popTo(k + 1);
        if (isCell(name))
            return push("tbody"_tag) && push("tr"_tag) && push(name);
        if (name == "tr"_tag)
            return push("tbody"_tag) && push(name);
        return push(name);
    }
    return true;
}

bool Scanner::htmlStartTag(const Tag &tag)
{
    const Name name = tag.name;
    switch (name) {
    case "html"_tag: case "head"_tag: case "body"_tag:
        return true;
    case "frameset"_tag:
        // Before the body has content a frameset takes its place, and from
        // then on only framesets, frames and noframes count.
        if (!m_framesetOk)
            return true;
        m_inFrameset = true;
        popTo(0);
        return push(name);
    case "a"_tag: {
        if (const size_t k = activeAfterMarker(name); k != std::string_view::npos) {
            const std::uint32_t id = m_active[k].id;
            adoptionAgency(name);
            if (const size_t again = activeIndex(id); again != std::string_view::npos)
                m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(again));
            for (size_t m = m_open.size(); m-- > 0;) {
                if (m_open[m].id == id) {
                    eraseAt(m);
                    break;
                }
            }
        }
        if (!reconstruct() || !push(name))
            return false;
        addFormatting(name, tag.attributes);
        return true;
    }
    case "nobr"_tag:
        if (!reconstruct())
            return false;
        if (findInScope(name) != std::string_view::npos) {
            adoptionAgency(name);
            if (!reconstruct())
                return false;
        }
        if (!push(name))
            return false;
        addFormatting(name, tag.attributes);
        return true;
    case "applet"_tag: case "marquee"_tag: case "object"_tag:
        if (!reconstruct() || !push(name))
            return false;
        m_active.push_back({Marker, 0, 0});
        return true;
    case "template"_tag:
        if (!push(name))
            return false;
        m_active.push_back({Marker, 0, 0});
        return true;
    case "h1"_tag: case "h2"_tag: case "h3"_tag: case "h4"_tag: case "h5"_tag: case "h6"_tag:
        closeParagraph();
        if (!m_open.empty() && isHeading(m_open.back().name))
            popTo(m_open.size() - 1);
        return push(name);
    case "form"_tag:
        if (m_form)
            return true; // a form inside a form is ignored
        closeParagraph();
        m_form = true;
        return push(name);
    case "li"_tag: case "dd"_tag: case "dt"_tag:
        for (size_t k = m_open.size(); k-- > 0;) {
            const Name n = m_open[k].name;
            if (name == "li"_tag ? n == "li"_tag : (n == "dd"_tag || n == "dt"_tag)) {
                popTo(k);
                break;
            }
            if (special(m_open[k]) && n != "address"_tag && n != "div"_tag && n != "p"_tag)
                break;
        }
        closeParagraph();
        return push(name);
    case "button"_tag:
        if (const size_t k = findInScope(name); k != std::string_view::npos)
            popTo(k);
        return reconstruct() && push(name);
    case "table"_tag:
        // Quirks mode keeps an open paragraph; counting it keeps the bound safe.
        if (!m_open.empty()) {
            // A template's content starts afresh: tables outside it do not count.
            size_t k = m_open.size();
            while (k-- > 0 && !isTablePart(m_open[k].name) && m_open[k].name != "template"_tag) {
            }
            if (k != static_cast<size_t>(-1) && isTablePart(m_open[k].name) && !isCell(m_open[k].name)
                && m_open[k].name != "caption"_tag) {
                popTo(k); // a table directly in a table ends the open one
                while (!m_open.empty() && m_open.back().name != "table"_tag && isTablePart(m_open.back().name))
                    popTo(m_open.size() - 1);
                if (!m_open.empty() && m_open.back().name == "table"_tag)
                    popTo(m_open.size() - 1);
            }
        }
        return push(name);
    case "caption"_tag: case "colgroup"_tag: case "tbody"_tag: case "thead"_tag: case "tfoot"_tag: case "tr"_tag:
    case "td"_tag: case "th"_tag:
        if (!tableStartTag(name))
            return false;
        if (name == "caption"_tag || isCell(name)) {
            if (!m_open.empty() && m_open.back().name == name)
                m_active.push_back({Marker, 0, 0});
        }
        return true;
    case "select"_tag:
        return reconstruct() && push(name);
    case "option"_tag: case "optgroup"_tag:
        if (!m_open.empty() && m_open.back().name == "option"_tag)
            popTo(m_open.size() - 1);
        return reconstruct() && push(name);
    case "rb"_tag: case "rtc"_tag: case "rp"_tag: case "rt"_tag:
        if (findInScope("ruby"_tag) != std::string_view::npos)
            generateImpliedEnds(name == "rt"_tag || name == "rp"_tag ? "rtc"_tag : 0);
        return push(name);
    case "svg"_tag: case "math"_tag:
        if (!reconstruct())
            return false;
        return tag.selfClosed || push(name, true);
    case "plaintext"_tag:
        closeParagraph();
        return push(name);
    case "xmp"_tag:
        closeParagraph();
        return reconstruct() && push(name);
    default:
        break;
    }
    if (isVoid(name)) {
        if (name == "hr"_tag)
            closeParagraph();
        return reconstruct();
    }
    if (isFormatting(name)) {
        if (!reconstruct() || !push(name))
            return false;
        addFormatting(name, tag.attributes);
        return true;
    }
    if (closesParagraph(name)) {
        closeParagraph();
        return push(name);
    }
    return reconstruct() && push(name);
}

bool Scanner::startTag(const Tag &tag)
{
    const Name name = tag.name;
    if (m_inFrameset) {
        if (name == "frameset"_tag || name == "noframes"_tag)
            return push(name);
        return true;
    }
    if (m_framesetOk && !keepsFramesetOk(name))
        m_framesetOk = false;
    if (m_foreign > 0 && m_open.back().foreign && !integration(m_open.back())) {
        if (!breaksOutOfForeign(name))
            return tag.selfClosed || push(name, true);
        while (!m_open.empty() && m_open.back().foreign && !integration(m_open.back()))
            popTo(m_open.size() - 1);
    }
    // Inside a select only options count, unless a template opened inside
    // it: the template's content is parsed afresh.
    size_t k = m_open.size();
    if (m_selects > 0) {
        while (k-- > 0 && m_open[k].name != "select"_tag && m_open[k].name != "template"_tag) {
        }
    }
    if (m_selects > 0 && m_open[k].name == "select"_tag) {
        switch (name) {
        case "option"_tag: case "optgroup"_tag:
            if (!m_open.empty() && m_open.back().name == "option"_tag)
                popTo(m_open.size() - 1);
            if (name == "optgroup"_tag && !m_open.empty() && m_open.back().name == "optgroup"_tag)
                popTo(m_open.size() - 1);
            return push(name);
        case "select"_tag:
            popTo(k);
            return true;
        case "input"_tag: case "keygen"_tag: case "textarea"_tag:
            popTo(k);
            break;
        case "caption"_tag: case "table"_tag: case "tbody"_tag: case "tfoot"_tag: case "thead"_tag: case "tr"_tag:
        case "td"_tag: case "th"_tag: {
            // These end a select only inside a table; elsewhere they are ignored.
            bool inTable = false;
            for (size_t m = 0; m < k && !inTable; ++m)
                inTable = isTablePart(m_open[m].name) && !m_open[m].foreign;
            if (!inTable)
                return true;
            popTo(k);
            break;
        }
        case "script"_tag: case "template"_tag: case "hr"_tag:
            break;
        default:
            return true; // ignored inside a select
        }
    }
    return htmlStartTag(tag);
}

size_t Scanner::run()
{
    const std::string_view s = m_s;
    size_t i = 0;
    size_t textFrom = 0; // where text not yet seen by the tree builder starts
    while (true) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos || lt + 1 >= s.size()) {
            if (textFrom < s.size() && textReopens() && !reconstruct())
                return textFrom;
            return std::string_view::npos;
        }
        const char c = s[lt + 1];
        size_t next;
        Tag tag;
        bool isTag = false;
        if (c == '!') {
            if (s.substr(lt, 4) == "<!--")
                next = skipComment(lt);
            else if (m_foreign > 0 && s.substr(lt, 9) == "<![CDATA[") {
                const size_t end = s.find("]]>", lt + 9);
                next = end == std::string_view::npos ? end : end + 3;
            } else
                next = skipToGt(lt + 2);
        } else if (c == '?') {
            next = skipToGt(lt + 2);
        } else if (c == '/' && lt + 2 < s.size() && s[lt + 2] == '>') {
            next = lt + 3;
        } else if (c == '/' && lt + 2 < s.size() && !isAlpha(s[lt + 2])) {
            next = skipToGt(lt + 2);
        } else if (isAlpha(c) || (c == '/' && lt + 2 < s.size())) {
            next = readTag(lt, &tag);
            isTag = true;
        } else {
            i = lt + 1; // a '<' that opens nothing is text
            continue;
        }
        // Text before this token reopens formatting elements.
        if (lt > textFrom && m_framesetOk && !m_inFrameset
            && std::any_of(s.begin() + textFrom, s.begin() + lt, [](char ch) { return !isBlank(ch); }))
            m_framesetOk = false;
        if (lt > textFrom && textReopens() && !reconstruct())
            return textFrom;
        if (next == std::string_view::npos)
            return std::string_view::npos; // the rest is one comment or an unfinished tag
        i = textFrom = next;
        if (!isTag)
            continue;
        m_tag = tag;
        if (tag.end) {
            endTag(tag.name);
            continue;
        }
        const bool foreignContent =
            m_foreign > 0 && m_open.back().foreign && !integration(m_open.back())
            && !breaksOutOfForeign(tag.name);
        const std::uint32_t idBefore = m_nextId;
        if (!startTag(tag))
            return lt;
        // Only an element the tree builder inserted switches the tokenizer
        // to text: an ignored <iframe> leaves what follows markup.
        if (foreignContent || m_nextId == idBefore || m_open.empty() || m_open.back().name != tag.name)
            continue;
        if (tag.name == "plaintext"_tag)
            return std::string_view::npos; // the rest of the page is text
        if (const std::string_view raw = rawTextName(tag.name); !raw.empty()) {
            const size_t end = rawTextEnd(next, raw);
            if (end == std::string_view::npos)
                return std::string_view::npos;
            i = textFrom = end;
        }
    }
}

} // namespace

size_t MarkupBounds::depthCut(std::string_view html, size_t maxDepth)
{
    return Scanner(html, maxDepth, static_cast<size_t>(-1), nullptr).run();
}

MarkupBounds::Outcome MarkupBounds::bound(std::string &html, size_t maxDepth, size_t maxAttributes)
{
    std::vector<std::pair<size_t, size_t>> drops;
    Outcome outcome;
    outcome.cut = Scanner(html, maxDepth, maxAttributes, &drops).run();
    if (outcome.cut != std::string::npos)
        html.resize(outcome.cut);
    if (drops.empty())
        return outcome;
    std::string kept;
    kept.reserve(html.size());
    size_t from = 0;
    for (const auto &[begin, end] : drops) {
        if (begin >= html.size())
            break;
        kept.append(html, from, begin - from);
        from = std::min(end, html.size());
        ++outcome.trimmedTags;
    }
    kept.append(html, from, std::string::npos);
    html = std::move(kept);
    return outcome;
}

} // namespace umb
