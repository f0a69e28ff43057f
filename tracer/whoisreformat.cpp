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
    // One pass into a new string: replacing in place moves the rest of the
    // text at every match, which a reply full of matches turns quadratic.
    // The search goes on after each replacement, so it never looks into the
    // inserted text and the original text is all it ever searches.
    int count = 0;
    std::string out;
    size_t from = 0;
    for (size_t at = findNoCase(text, find, 0); at != std::string::npos; at = findNoCase(text, find, from)) {
        if (count == 0)
            out.reserve(text.size() + replacement.size());
        out.append(text, from, at - from);
        out.append(replacement);
        from = at + find.size();
        ++count;
    }
    if (count > 0) {
        out.append(text, from, std::string::npos);
        text = std::move(out);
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
