#pragma once

#include <string_view>
#include <vector>

// Splitting of the whitespace-separated text files under /proc and /etc.
namespace umb {

// The line's words; spaces, tabs and a stray CR separate them.
inline std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Calls f for each '\n'-separated line, the last one even when empty.
template<typename F>
void forEachLine(std::string_view text, F &&f)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos)
            nl = text.size();
        f(text.substr(start, nl - start));
        start = nl + 1;
    }
}

} // namespace umb
