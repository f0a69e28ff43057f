#pragma once

#include <string_view>

namespace umb {

// Calls f(segment, breakFollows) for each stretch of text between line
// breaks ("\r\n" or a bare "\n"). The last call has breakFollows false and
// may carry an empty segment.
template<typename F>
void forEachLineSegment(std::string_view text, F &&f)
{
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            f(text.substr(start), false);
            return;
        }
        size_t end = nl;
        if (end > start && text[end - 1] == '\r')
            --end;
        f(text.substr(start, end - start), true);
        start = nl + 1;
    }
}

} // namespace umb
