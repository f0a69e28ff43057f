#pragma once

#include <cstring>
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
    // memchr for both characters: report text is long and nearly free of
    // lone carriage returns, so this is the hot path of every sink.
    const char *const base = text.data();
    size_t start = 0;
    for (;;) {
        const size_t rest = text.size() - start;
        const void *lf = rest ? std::memchr(base + start, '\n', rest) : nullptr;
        const size_t nl = lf ? static_cast<size_t>(static_cast<const char *>(lf) - base) : text.size();
        const void *cr = nl > start ? std::memchr(base + start, '\r', nl - start) : nullptr;
        const size_t at = cr ? static_cast<size_t>(static_cast<const char *>(cr) - base) : nl;
        if (at == text.size()) {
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
