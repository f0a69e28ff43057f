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
    static constexpr size_t Unlimited = static_cast<size_t>(-1);

    static std::string outerHtml(const GumboNode *node);
    // At most limit bytes (cut at a character boundary); *cut tells whether
    // anything was left out.
    static std::string innerHtml(const GumboNode *node, size_t limit = Unlimited, bool *cut = nullptr);
    // The outer HTML around an inner HTML already serialised.
    static std::string outerHtml(const GumboNode *node, const std::string &inner);
    // The text of the node and its descendants, as textContent gives it.
    static std::string textContent(const GumboNode *node, size_t limit = Unlimited, bool *cut = nullptr);
    // Lower-case tag name, also for tags gumbo does not know.
    static std::string tagName(const GumboNode *element);

private:
    // False when it stopped at limit.
    static bool appendChildren(std::string &out, const GumboNode *node, size_t limit = Unlimited);
};

} // namespace umb
