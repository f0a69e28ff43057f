/*
 * Turns a Gumbo parse tree into ParserEvents calls, one per element kind of interest, each
 * carrying attribute values and a TElementInfo. The constructor scans the whole tree once before
 * any event. It counts elements and records the first base address, the first title and the
 * Content-Language meta, and that base resolves every later URL attribute. walk() then visits
 * nodes depth-first in document order, numbering elements and comments, and fire() dispatches on
 * the tag. Copies of markup and text all draw on one byte budget that lasts for the whole walk.
 */
#include "elementwalker.h"

#include "domvalues.h"
#include "htmlserializer.h"
#include "mimedatabase.h"

#include <algorithm>
#include <cctype>
#include <strings.h>
#include <vector>

namespace umb {

namespace {

// Only document, element and template nodes have children. Text, comment and other nodes give
// null, which forEachNode treats as a leaf.
const GumboVector *childrenOf(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

// Elements in other namespaces, such as SVG or MathML content, are still counted and numbered by
// the callers but fire no event.
bool isHtmlElement(const GumboNode *node)
{
    return (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// A missing attribute and an empty one both give an empty string; callers that must tell them
// apart use hasAttr.
std::string attr(const GumboNode *node, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, name);
    return a ? a->value : std::string();
}

bool hasAttr(const GumboNode *node, const char *name)
{
    return gumbo_get_attribute(&node->v.element.attributes, name) != nullptr;
}

// An empty string counts as blank, since all_of holds on an empty range.
bool isBlank(const std::string &s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// A reflected enumerated attribute: the keyword in lower case when it is
// one of the allowed ones, else the default.
std::string keyword(const std::string &value, std::initializer_list<const char *> allowed, const char *fallback)
{
    // Matching ignores case and returns the lower-case form. For a method, "POST" gives "post",
    // while "put" is not allowed and gives the fallback "get".
    std::string low = value;
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char *a : allowed)
        if (low == a)
            return low;
    return fallback;
}

// Leading and trailing whitespace is dropped and each inner run becomes one space: "  a \n b "
// gives "a b". A run sets blank only once out has a character, and the pending space is written
// only before the next visible character.
std::string collapsedBlanks(const std::string &text)
{
    std::string out;
    bool blank = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            blank = !out.empty();
        } else {
            if (blank)
                out += ' ';
            blank = false;
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Pre-order depth-first walk over every descendant of root, without recursion, so deep nesting
// cannot overflow the call stack. root itself is never passed to f. Each stack entry holds a node
// and the index of its next child, and f returning false ends the walk at once.
template<typename F>
void forEachNode(const GumboNode *root, F &&f)
{
    std::vector<std::pair<const GumboNode *, unsigned>> stack{{root, 0}};
    while (!stack.empty()) {
        // node and next refer into the vector; they are used only before the push_back below,
        // which may reallocate and leave them dangling.
        auto &[node, next] = stack.back();
        const GumboVector *kids = childrenOf(node);
        if (!kids || next >= kids->length) {
            stack.pop_back();
            continue;
        }
        // next is advanced before the push, so returning to this entry resumes at the following
        // sibling.
        const auto *child = static_cast<const GumboNode *>(kids->data[next++]);
        if (!f(child))
            return;
        // Leaf nodes are never pushed, so the stack only grows with element nesting.
        if (childrenOf(child))
            stack.push_back({child, 0});
    }
}

} // namespace

// The base URL starts as the document's address, and the whole budget is available until
// elementInfo spends from it.
ElementWalker::ElementWalker(const GumboOutput &output, std::string documentUrl, size_t markupBudget)
    : m_output(output)
    , m_documentUrl(std::move(documentUrl))
    , m_baseUrl(m_documentUrl)
    , m_budget(markupBudget)
    , m_budgetLeft(markupBudget)
{
    // Only the first base element with an href sets the base, resolved against the document's
    // address; later ones are ignored.
    bool baseFound = false;
    forEachNode(m_output.document, [&](const GumboNode *node) {
        // Elements are counted before the namespace check, so the count includes non-HTML
        // elements.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            return true;
        ++m_elementCount;
        if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
            return true;
        switch (node->v.element.tag) {
        case GUMBO_TAG_BASE:
            if (!baseFound && hasAttr(node, "href")) {
                baseFound = true;
                m_baseUrl = resolveUrl(m_documentUrl, attr(node, "href"));
            }
            break;
        case GUMBO_TAG_TITLE:
            if (!m_title)
                m_title = node;
            break;
        case GUMBO_TAG_META:
            // http-equiv is compared ignoring case. Since the check is on m_metaLanguage being
            // empty, a first match with empty content can still be replaced by a later one.
            if (m_metaLanguage.empty() && strcasecmp(attr(node, "http-equiv").c_str(), "content-language") == 0)
                m_metaLanguage = attr(node, "content");
            break;
        default:
            break;
        }
        return true;
    });
    // Every use of m_base below checks it first, so when the base cannot be parsed, URL attributes
    // are passed on as written.
    m_base = parseUrl(m_baseUrl);
}

std::string ElementWalker::title() const
{
    // Text of the first title element with whitespace collapsed, or empty when there is none.
    return m_title ? collapsedBlanks(HtmlSerializer::textContent(m_title)) : std::string();
}

std::string ElementWalker::rootLang() const
{
    // Empty when the tree has no root element or the root has no lang attribute.
    return m_output.root && m_output.root->type == GUMBO_NODE_ELEMENT ? attr(m_output.root, "lang") : std::string();
}

std::string ElementWalker::metaContentLanguage() const
{
    return m_metaLanguage;
}

// Missing and blank attributes give empty. Otherwise the value is resolved against the parsed
// base, or kept as written when there is none.
std::string ElementWalker::resolved(const GumboNode *node, const char *attribute) const
{
    const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, attribute);
    if (!a || isBlank(a->value))
        return {};
    return m_base ? resolveUrl(*m_base, a->value) : std::string(a->value);
}

// The budget is shown in MiB rounded up: 1,572,864 bytes gives (1,572,864 + 1,048,575) >> 20 = 2,
// and exactly 1,048,576 gives 1. The note starts with CRLF so it begins on its own line.
std::string ElementWalker::cutNote(size_t budget)
{
    return "\r\n[... the rest is left out: the report of this page holds at most "
        + std::to_string((budget + (1u << 20) - 1) >> 20) + " MiB of element markup and text]";
}

// Builds the record for one node. Comments get only the tag "!" and, when markup is wanted, their
// outer HTML, which does not draw on the budget. Elements get their common attributes, the
// upper-cased tag name, and width and height as offsets, with negative values raised to 0. Markup
// and text are serialised only when asked for.
TElementInfo ElementWalker::elementInfo(const GumboNode *node, std::int32_t sourceIndex, bool markup, bool text)
{
    TElementInfo info;
    info.SourceIndex = sourceIndex;
    if (node->type == GUMBO_NODE_COMMENT) {
        info.TagName.assign(1, '!'); // not = "!": GCC 12 warns falsely (-Wrestrict)
        if (markup)
            info.OuterHTML = HtmlSerializer::outerHtml(node);
        return info;
    }
    info.ClassName = attr(node, "class");
    info.Id = attr(node, "id");
    info.Lang = attr(node, "lang");
    info.Language = attr(node, "language");
    info.Title = attr(node, "title");
    std::string tag = HtmlSerializer::tagName(node);
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    info.TagName = tag;
    info.OffsetWIdth = std::max(0, htmlInteger(attr(node, "width"), 0));
    info.OffsetHeight = std::max(0, htmlInteger(attr(node, "height"), 0));
    // Outer HTML and outer text repeat the inner ones, so each block spends
    // twice what its inner part holds.
    if (markup) {
        bool cut = false;
        // Inner markup may use half of what is left, because the outer markup repeats it. With
        // 1,000 bytes left the inner part is limited to 500, and a 300-byte result charges 600.
        // The cut note always names the total budget, not what remained.
        info.InnerHTML = HtmlSerializer::innerHtml(node, m_budgetLeft / 2, &cut);
        if (cut)
            info.InnerHTML += cutNote(m_budget);
        spend(2 * info.InnerHTML.size());
        // Outer HTML is built around the already cut inner HTML, so the subtree is serialised only
        // once.
        info.OuterHTML = HtmlSerializer::outerHtml(node, info.InnerHTML);
    }
    // Text is taken after markup has been charged, so an element that wants both gets a smaller
    // text allowance.
    if (text) {
        bool cut = false;
        info.InnerText = HtmlSerializer::textContent(node, m_budgetLeft / 2, &cut);
        if (cut)
            info.InnerText += cutNote(m_budget);
        spend(2 * info.InnerText.size());
        // Outer text is a copy of the inner text; this copy is the second half of the charge
        // above.
        info.OuterText = info.InnerText;
    }
    return info;
}

// Returns false only when cancel was set. The flag is polled before every node with relaxed
// ordering, so the walk ends at the next node it reaches.
bool ElementWalker::walk(ParserEvents &events, const std::atomic<bool> *cancel)
{
    std::int32_t sourceIndex = 0;
    bool stopped = false;
    forEachNode(m_output.document, [&](const GumboNode *node) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            stopped = true;
            return false;
        }
        if (node->type == GUMBO_NODE_COMMENT) {
            events.OnComment(node->v.text.text,
                             elementInfo(node, sourceIndex, events.wantsMarkup(ElementKind::Comment), false));
            ++sourceIndex;
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            // Every element, HTML or not, and every comment takes one source index, while text
            // nodes take none. Indexes therefore follow the document order of elements and
            // comments even where no event fires.
            if (isHtmlElement(node))
                fire(node, sourceIndex, events);
            ++sourceIndex;
        }
        return true;
    });
    return !stopped;
}

// Dispatches one HTML element to its ParserEvents handler; tags without a case fire nothing.
void ElementWalker::fire(const GumboNode *node, std::int32_t sourceIndex, ParserEvents &events)
{
    // The record is built only inside the case that fires, so tags without a handler cost no
    // serialisation. Each kind's wants flags decide what gets copied.
    const auto info = [&](ElementKind kind) {
        return elementInfo(node, sourceIndex, events.wantsMarkup(kind), events.wantsText(kind));
    };
    switch (node->v.element.tag) {
    case GUMBO_TAG_A: {
        // An anchor without an address (no href, or a blank one) points
        // nowhere: its hRef stays empty and the writer gives it no number.
        std::string href;
        UrlParts parts;
        if (const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, "href"); a && !isBlank(a->value)) {
            // With a parsed base the address is resolved. If resolution fails or there is no base,
            // the raw value is kept and split with the string form of urlParts.
            const std::optional<Url> url = m_base ? resolve(*m_base, a->value) : std::nullopt;
            href = url ? url->toString() : std::string(a->value);
            parts = url ? urlParts(*url) : urlParts(href);
        }
        std::string mime;
        // A MIME description is looked up from the file name only for these four protocols; other
        // schemes, and anchors without an address, get an empty one.
        if (parts.protocol == "http:" || parts.protocol == "https:" || parts.protocol == "ftp:"
            || parts.protocol == "file:") {
            MimeDatabase &db = MimeDatabase::system();
            mime = db.description(db.typeOfFileName(parts.nameProp));
        }
        events.OnAnchor(href, attr(node, "target"), attr(node, "rel"), attr(node, "rev"), attr(node, "urn"),
                        attr(node, "methods"), attr(node, "name"), parts.host, parts.hostName, parts.pathName,
                        parts.port, parts.protocol, parts.search, parts.hash, attr(node, "accesskey"),
                        protocolLongName(parts.protocol), mime, parts.nameProp, info(ElementKind::Anchor));
        break;
    }
    case GUMBO_TAG_BASE: {
        const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, "href");
        // The base element's own href is resolved against the document's address, not against the
        // base found by the constructor. Without an href an empty string is passed.
        events.OnBase(a ? resolveUrl(m_documentUrl, a->value) : std::string(), attr(node, "target"),
                      info(ElementKind::Base));
        break;
    }
    case GUMBO_TAG_BASEFONT:
        events.OnBaseFont(legacyColor(attr(node, "color")), attr(node, "face"), htmlInteger(attr(node, "size"), 3),
                          info(ElementKind::BaseFont));
        break;
    case GUMBO_TAG_BODY:
        events.OnBody(attr(node, "background"), attr(node, "bgproperties"), attr(node, "leftmargin"),
                      attr(node, "topmargin"), attr(node, "rightmargin"), attr(node, "bottommargin"),
                      legacyColor(attr(node, "bgcolor")), legacyColor(attr(node, "text")),
                      legacyColor(attr(node, "link")), legacyColor(attr(node, "vlink")),
                      legacyColor(attr(node, "alink")), hasAttr(node, "nowrap"), info(ElementKind::Body));
        break;
    case GUMBO_TAG_BR:
        events.OnBR(attr(node, "clear"), info(ElementKind::BR));
        break;
    case GUMBO_TAG_DIV:
        events.OnDiv(attr(node, "align"), hasAttr(node, "nowrap"), info(ElementKind::Div));
        break;
    case GUMBO_TAG_FONT:
        events.OnFont(legacyColor(attr(node, "color")), attr(node, "size"), attr(node, "face"),
                      info(ElementKind::Font));
        break;
    case GUMBO_TAG_FORM: {
        // form.action is the document's address when the attribute is
        // missing or empty.
        std::string action = resolved(node, "action");
        if (action.empty())
            action = m_documentUrl;
        // enctype and method are normalised by keyword, so an unknown or missing method reports as
        // "get".
        events.OnForm(action, attr(node, "dir"),
                      keyword(attr(node, "enctype"),
                              {"application/x-www-form-urlencoded", "multipart/form-data", "text/plain"},
                              "application/x-www-form-urlencoded"),
                      keyword(attr(node, "method"), {"get", "post", "dialog"}, "get"), attr(node, "target"),
                      attr(node, "name"), info(ElementKind::Form));
        break;
    }
    case GUMBO_TAG_FRAME:
        events.OnFrame(resolved(node, "src"), attr(node, "name"), info(ElementKind::Frame));
        break;
    case GUMBO_TAG_FRAMESET:
        events.OnFrameSet(attr(node, "rows"), attr(node, "cols"), attr(node, "frameborder"), attr(node, "name"),
                          attr(node, "border"), legacyColor(attr(node, "bordercolor")), attr(node, "framespacing"),
                          info(ElementKind::FrameSet));
        break;
    case GUMBO_TAG_HR:
        events.OnHR(attr(node, "align"), legacyColor(attr(node, "color")), attr(node, "width"), attr(node, "size"),
                    hasAttr(node, "noshade"), info(ElementKind::HR));
        break;
    // lowsrc, longdesc and src are resolved against the base, while vrml and dynsrc are passed as
    // written. Space, width and height are raised to 0 when negative.
    case GUMBO_TAG_IMG: {
        ImageElement img;
        img.lowsrc = resolved(node, "lowsrc");
        img.vrml = attr(node, "vrml");
        img.dynsrc = attr(node, "dynsrc");
        img.align = attr(node, "align");
        img.name = attr(node, "name");
        img.useMap = attr(node, "usemap");
        img.alt = attr(node, "alt");
        img.longDesc = resolved(node, "longdesc");
        img.hspace = std::max(0, htmlInteger(attr(node, "hspace"), 0));
        img.width = std::max(0, htmlInteger(attr(node, "width"), 0));
        img.height = std::max(0, htmlInteger(attr(node, "height"), 0));
        events.OnImage(resolved(node, "src"), img, info(ElementKind::Image));
        break;
    }
    // Direction and behavior are normalised to an allowed keyword, falling back to left and
    // scroll.
    case GUMBO_TAG_MARQUEE:
        events.OnMarquee(legacyColor(attr(node, "bgcolor")), attr(node, "width"), attr(node, "height"),
                         keyword(attr(node, "direction"), {"left", "right", "up", "down"}, "left"),
                         keyword(attr(node, "behavior"), {"scroll", "slide", "alternate"}, "scroll"),
                         htmlInteger(attr(node, "scrollamount"), 6), htmlInteger(attr(node, "scrolldelay"), 85),
                         htmlInteger(attr(node, "loop"), -1), htmlInteger(attr(node, "vspace"), 0),
                         htmlInteger(attr(node, "hspace"), 0), info(ElementKind::Marquee));
        break;
    case GUMBO_TAG_META:
        events.OnMeta(attr(node, "http-equiv"), attr(node, "content"), attr(node, "name"), attr(node, "url"),
                      attr(node, "charset"), info(ElementKind::Meta));
        break;
    case GUMBO_TAG_NOFRAMES:
        events.OnNoFrame(info(ElementKind::NoFrame));
        break;
    case GUMBO_TAG_SCRIPT: {
        ScriptElement script{attr(node, "for"), attr(node, "event")};
        events.OnScript(resolved(node, "src"), script, info(ElementKind::Script));
        break;
    }
    // Other tags fire nothing, but walk has already given them a source index.
    default:
        break;
    }
}

} // namespace umb
