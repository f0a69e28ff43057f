#pragma once

#include <cstddef>
#include <string_view>

namespace umb {

// Gumbo's tree builder is quadratic in the depth of unclosed nested tags and
// frees its tree recursively, so a hostile page of 100,000 nested elements
// would take minutes or overflow the stack. Before gumbo sees a page, a
// light tag scan estimates the depth of open elements (void, raw-text,
// self-closed foreign and optional-end-tag elements are taken into account)
// and finds where it first passes the limit; the page is cut there.
// Browsers, too, stop nesting at about 512 levels.
struct MarkupBounds {
    static constexpr size_t DefaultMaxDepth = 512;
    // Offset of the start tag that would open level maxDepth + 1, or npos
    // when the page stays within the limit.
    static size_t depthCut(std::string_view html, size_t maxDepth = DefaultMaxDepth);
};

} // namespace umb
