#pragma once

#include <string_view>

namespace umb {

// The suite's one rule for line breaks in report text, as a rich-text
// control reads them: "\r\n", a bare "\n" and a lone "\r" each end a line
// (so "\n\r" is two breaks, an empty line between). Calls
// f(segment, breakFollows) for each stretch of text between breaks; the last
// call has breakFollows false and may carry an empty segment.
template<typename F>
void forEachLineSegment(std::string_view text, F &&f)
{
    size_t start = 0;
    for (;;) {
        const size_t at = text.find_first_of("\r\n", start);
        if (at == std::string_view::npos) {
            f(text.substr(start), false);
            return;
        }
        f(text.substr(start, at - start), true);
        start = at + 1;
        if (text[at] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

} // namespace umb
