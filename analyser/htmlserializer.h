#pragma once

#include <gumbo.h>

#include <string>

namespace umb {

// Inner and outer HTML rebuilt from the gumbo tree by the HTML fragment
// serialisation rules (gumbo has no serialiser, and slices of the source
// are wrong where end tags were implied): attributes in double quotes,
// text escaped except inside script, style and the other raw-text
// elements, void elements without end tags, comments kept. Iterative, so a
// deep tree costs no stack.
class HtmlSerializer {
public:
    static std::string outerHtml(const GumboNode *node);
    static std::string innerHtml(const GumboNode *node);
    // The outer HTML around an inner HTML already serialised.
    static std::string outerHtml(const GumboNode *node, const std::string &inner);
    // The text of the node and its descendants, as textContent gives it.
    static std::string textContent(const GumboNode *node);
    // Lower-case tag name, also for tags gumbo does not know.
    static std::string tagName(const GumboNode *element);

private:
    static void appendChildren(std::string &out, const GumboNode *node);
};

} // namespace umb
