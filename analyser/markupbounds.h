#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace umb {

// Gumbo's tree builder is quadratic in the depth of unclosed nested tags and
// in the number of attributes of one tag, and frees its tree recursively, so
// a hostile page of 100,000 nested elements would take minutes or overflow
// the stack. Before gumbo sees a page, a light scan follows the nesting as
// the HTML tree builder does: it tokenizes tags, comments and raw text as the
// tokenizer does, closes what end tags, implied end tags and the adoption
// agency close, ignores the end tags the tree builder ignores, reopens
// formatting elements and adds the table sections a table gets implicitly.
// Browsers, too, stop nesting at about 512 levels.
//
// Depth counts the elements the page's text opens below html and body.
struct MarkupBounds {
    static constexpr size_t DefaultMaxDepth = 512;
    static constexpr size_t DefaultMaxAttributes = 256;

    // Offset of the markup that would open level maxDepth + 1, or npos
    // when the page stays within the limit.
    static size_t depthCut(std::string_view html, size_t maxDepth = DefaultMaxDepth);

    struct Outcome {
        size_t cut = std::string::npos; // where the page was cut, else npos
        size_t trimmedTags = 0;         // start tags whose surplus attributes were dropped
    };
    // Cuts html where its nesting first passes maxDepth and drops every
    // attribute after the first maxAttributes of a start tag.
    static Outcome bound(std::string &html, size_t maxDepth = DefaultMaxDepth,
                         size_t maxAttributes = DefaultMaxAttributes);
};

} // namespace umb
