#include "whoisreformat.h"

#include <algorithm>

namespace umb {

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t findNoCase(std::string_view text, std::string_view find, size_t from)
{
    if (find.empty() || from > text.size())
        return std::string_view::npos;
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), find.begin(),
                                find.end(), [](char a, char b) { return lower(a) == lower(b); });
    return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

} // namespace

int replaceAllText(std::string &text, std::string_view find, std::string_view replacement)
{
    int count = 0;
    size_t position = findNoCase(text, find, 0);
    while (position != std::string::npos) {
        text.replace(position, find.size(), replacement);
        ++count;
        position = findNoCase(text, find, position + replacement.size());
    }
    return count;
}

std::string reformatWhoisReply(std::string reply)
{
    for (const WhoisReplacement &r : WhoisReplacements)
        replaceAllText(reply, r.find, r.replacement);
    return reply;
}

} // namespace umb
