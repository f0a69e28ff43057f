/*
 * Rebuilds HTML and plain text from a gumbo tree without recursion: appendChildren and textContent
 * each keep their own stack of nodes, each paired with the index of the next child to visit.
 * innerHtml and both outerHtml forms build on appendChildren, while appendStartTag, appendLeaf and
 * appendEscaped write the single pieces, and tagName names elements for both start and end tags.
 * Limits are checked between nodes, so output may first run past a limit and is then trimmed back
 * at a UTF-8 boundary by cutAt.
 */
#include "htmlserializer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace umb {

namespace {

// Template nodes keep their children in the same element record, so they are walked like elements.
// Text, comments and other leaves give null, which callers take as having no children.
const GumboVector *childrenOf(const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BASEFONT: case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR: case GUMBO_TAG_COL: case GUMBO_TAG_EMBED: case GUMBO_TAG_FRAME: case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT: case GUMBO_TAG_KEYGEN: case GUMBO_TAG_LINK: case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE: case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// Text directly inside these HTML elements is written unescaped; an element with the same tag in
// SVG or MathML does not qualify.
bool isRawText(const GumboNode *parent)
{
    if (!parent || (parent->type != GUMBO_NODE_ELEMENT && parent->type != GUMBO_NODE_TEMPLATE)
        || parent->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return false;
    switch (parent->v.element.tag) {
    case GUMBO_TAG_STYLE: case GUMBO_TAG_SCRIPT: case GUMBO_TAG_XMP: case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES: case GUMBO_TAG_PLAINTEXT: case GUMBO_TAG_NOSCRIPT:
        return true;
    default:
        return false;
    }
}

// For text, the characters &, < and > are replaced; for attribute values, & and " are replaced,
// and < and > pass through. The byte pair 0xC2 0xA0 becomes &nbsp;, while a 0xC2 followed by any
// other byte is copied as it is.
void appendEscaped(std::string &out, const char *text, bool attribute)
{
    // Copies runs of plain characters whole; only &, the quote or the angle
    // brackets and no-break spaces need a reference.
    const char *specials = attribute ? "&\"\xC2" : "&<>\xC2";
    const char *p = text;
    for (;;) {
        const size_t plain = std::strcspn(p, specials);
        out.append(p, plain);
        p += plain;
        switch (*p) {
        case '\0':
            return;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: // 0xC2: a no-break space when followed by 0xA0
            if (static_cast<unsigned char>(p[1]) == 0xA0) {
                out += "&nbsp;";
                ++p;
            } else {
                out += *p;
            }
        }
        ++p;
    }
}

// Every attribute is written as name="value" in the order gumbo stores them, with the value
// escaped in attribute mode.
void appendStartTag(std::string &out, const GumboNode *element)
{
    out += '<';
    out += HtmlSerializer::tagName(element);
    const GumboVector &attrs = element->v.element.attributes;
    for (unsigned i = 0; i < attrs.length; ++i) {
        const auto *attr = static_cast<const GumboAttribute *>(attrs.data[i]);
        out += ' ';
        out += attr->name;
        out += "=\"";
        appendEscaped(out, attr->value, true);
        out += '"';
    }
    out += '>';
}

// Appends one node that is not an element with children to open.
void appendLeaf(std::string &out, const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
        if (isRawText(node->parent))
            out += node->v.text.text;
        else
            appendEscaped(out, node->v.text.text, false);
        break;
    case GUMBO_NODE_CDATA:
        out += "<![CDATA[";
        out += node->v.text.text;
        out += "]]>";
        break;
    case GUMBO_NODE_COMMENT:
        out += "<!--";
        out += node->v.text.text;
        out += "-->";
        break;
    default:
        break;
    }
}

// The parser drops one newline right after the start tag of pre, textarea and listing. So when the
// content itself begins with a newline, an extra one is written to keep it on reparsing. For
// <pre>\n\nx</pre>, gumbo's text is "\nx" and the output is "<pre>\n\nx</pre>".
bool startsWithNewline(const GumboNode *element)
{
    const GumboTag tag = element->v.element.tag;
    if (tag != GUMBO_TAG_PRE && tag != GUMBO_TAG_TEXTAREA && tag != GUMBO_TAG_LISTING)
        return false;
    const GumboVector &kids = element->v.element.children;
    if (kids.length == 0)
        return false;
    const auto *first = static_cast<const GumboNode *>(kids.data[0]);
    return (first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) && first->v.text.text[0] == '\n';
}

} // namespace

// Known tags use gumbo's normalized name. Unknown ones take the original tag text, which
// gumbo_tag_from_original_text narrows to the bare name, and that name is then lower-cased byte by
// byte.
std::string HtmlSerializer::tagName(const GumboNode *element)
{
    if (element->v.element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element->v.element.tag);
    GumboStringPiece piece = element->v.element.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data ? piece.data : "", piece.length);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

namespace {

// Shortens out to at most limit bytes without splitting a UTF-8 sequence.
bool cutAt(std::string &out, size_t limit)
{
    if (out.size() <= limit)
        return false;
    size_t end = limit;
    // Bytes of the form 10xxxxxx continue a sequence; backing up over them lands on the lead byte,
    // which is dropped too. For "abcé" (é is C3 A9) and a limit of 4, out[4] is A9, so end becomes
    // 3 and "abc" remains.
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
        --end;
    out.resize(end);
    return true;
}

} // namespace

// When a frame runs out of children it is popped and its end tag written, except for the root,
// whose own tags the caller writes. Void HTML elements get a start tag and are never pushed. The
// limit is checked only before each step, so the output can overrun it by one piece. A false
// return leaves elements unclosed, and the caller trims the result.
bool HtmlSerializer::appendChildren(std::string &out, const GumboNode *root, size_t limit)
{
    struct Frame {
        const GumboNode *node;
        unsigned next;
    };
    std::vector<Frame> stack;
    stack.push_back({root, 0});
    while (!stack.empty()) {
        if (out.size() > limit)
            return false;
        Frame &top = stack.back();
        const GumboVector *kids = childrenOf(top.node);
        if (!kids || top.next >= kids->length) {
            const GumboNode *done = top.node;
            stack.pop_back();
            if (!stack.empty())
                (out += "</") += tagName(done) += '>';
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(kids->data[top.next++]);
        if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
            appendStartTag(out, child);
            if (child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML && isVoid(child->v.element.tag))
                continue;
            if (startsWithNewline(child))
                out += '\n';
            stack.push_back({child, 0});
        } else {
            appendLeaf(out, child);
        }
    }
    return out.size() <= limit;
}

std::string HtmlSerializer::innerHtml(const GumboNode *node, size_t limit, bool *cut)
{
    std::string out;
    if (cut)
        *cut = false;
    // The element's stretch of source is a good guess of its size: one
    // allocation instead of a dozen growing ones.
    if (node->type == GUMBO_NODE_ELEMENT && node->v.element.end_pos.offset > node->v.element.start_pos.offset)
        out.reserve(std::min<size_t>(limit, node->v.element.end_pos.offset - node->v.element.start_pos.offset) + 32);
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
        if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML && isVoid(node->v.element.tag))
            return out;
        if (startsWithNewline(node))
            out += '\n';
    }
    // Only a stop at the limit cuts: with a limit of 100 and 130 bytes written, the string is
    // trimmed to at most 100 bytes and *cut is set.
    if (childrenOf(node) && !appendChildren(out, node, limit)) {
        cutAt(out, limit);
        if (cut)
            *cut = true;
    }
    return out;
}

std::string HtmlSerializer::outerHtml(const GumboNode *node, const std::string &inner)
{
    // Non-element nodes have no inner part to reuse, so the one-argument form serialises them
    // whole; a void element ignores inner and gets only its start tag.
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return outerHtml(node);
    std::string out;
    out.reserve(inner.size() + 64);
    appendStartTag(out, node);
    if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML && isVoid(node->v.element.tag))
        return out;
    out += inner;
    (out += "</") += tagName(node) += '>';
    return out;
}

std::string HtmlSerializer::outerHtml(const GumboNode *node)
{
    std::string out;
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) {
        if (node->type == GUMBO_NODE_DOCUMENT)
            appendChildren(out, node);
        else
            appendLeaf(out, node);
        return out;
    }
    appendStartTag(out, node);
    if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML && isVoid(node->v.element.tag))
        return out;
    // Built on innerHtml with no limit, so the newline kept for pre, textarea and listing appears
    // here too.
    out += innerHtml(node);
    (out += "</") += tagName(node) += '>';
    return out;
}

std::string HtmlSerializer::textContent(const GumboNode *node, size_t limit, bool *cut)
{
    if (cut)
        *cut = false;
    // Such a node gives its whole text even past the limit, and *cut stays false. Comments count
    // here, but they are skipped when met below another node.
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA
        || node->type == GUMBO_NODE_COMMENT)
        return node->v.text.text;
    std::string out;
    std::vector<std::pair<const GumboNode *, unsigned>> stack{{node, 0}};
    while (!stack.empty()) {
        if (out.size() > limit) {
            cutAt(out, limit);
            if (cut)
                *cut = true;
            break;
        }
        auto &[current, next] = stack.back();
        const GumboVector *kids = childrenOf(current);
        if (!kids || next >= kids->length) {
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(kids->data[next++]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA)
            out += child->v.text.text;
        else if (childrenOf(child))
            stack.push_back({child, 0});
    }
    return out;
}

} // namespace umb
