/*
 * Keeps the on/off state of each of the 18 filter items and maps captions to positions by a
 * linear, case-insensitive search of the fixed caption table. The presets and select rewrite the
 * states through setAll and setChecked, while FilterChecked and checked read single items, each
 * one its own relaxed atomic.
 */
#include "filterlist.h"

#include <strings.h>

#include <vector>

namespace umb {

namespace {

// Equal length is checked first, so a caption never matches a name that merely starts with it;
// letters compare without case, so "body" matches "Body".
bool sameCaption(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Returns -1 when no caption matches: FilterChecked then answers false and select reports the name
// as unknown.
int positionOf(std::string_view caption)
{
    const auto &all = FilterList::captions();
    for (int i = 0; i < FilterList::Count; ++i)
        if (sameCaption(all[static_cast<size_t>(i)], caption))
            return i;
    return -1;
}

// Strips only spaces, not tabs, from both ends.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

const std::array<std::string_view, FilterList::Count> &FilterList::captions()
{
    static const std::array<std::string_view, Count> names = {
        "Anchor", "Base", "Base Font", "Body", "BR", "Comment", "Div", "Error", "Font",
        "Form", "HR", "Images", "Information", "Marcue", "Meta Tags", "Properties", "Query Info", "Script",
    };
    return names;
}

bool FilterList::FilterChecked(std::string_view caption) const
{
    const int at = positionOf(caption);
    return at >= 0 && checked(at);
}

bool FilterList::checked(int position) const
{
    return position >= 0 && position < Count && m_checked[static_cast<size_t>(position)].load(std::memory_order_relaxed);
}

void FilterList::setChecked(int position, bool on)
{
    if (position >= 0 && position < Count)
        m_checked[static_cast<size_t>(position)].store(on, std::memory_order_relaxed);
}

void FilterList::setAll(bool on)
{
    for (auto &item : m_checked)
        item.store(on, std::memory_order_relaxed);
}

void FilterList::setDefault()
{
    setAll(false);
    // In the caption table, positions 3, 8, 13 and 16 are Body, Font, Marcue and Query Info.
    for (int position : {3, 8, 13, 16})
        setChecked(position, true);
}

bool FilterList::select(std::string_view selection, std::string *error)
{
    const std::string_view whole = trimmed(selection);
    if (sameCaption(whole, "all")) {
        setAll(true);
        return true;
    }
    if (sameCaption(whole, "default")) {
        setDefault();
        return true;
    }
    if (sameCaption(whole, "none")) {
        setAll(false);
        return true;
    }
    // Positions are gathered first, and the states change only after every name has matched, so a
    // failing list leaves the earlier selection in place. For "font, body" the loop finds 8 and
    // then 3. A trailing comma, as in "Body,", leaves an empty last name, which matches nothing
    // and fails.
    std::vector<int> positions;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t comma = whole.find(',', start);
        if (comma == std::string_view::npos)
            comma = whole.size();
        const std::string_view name = trimmed(whole.substr(start, comma - start));
        const int at = positionOf(name);
        if (at < 0) {
            if (error)
                *error = "unknown filter \"" + std::string(name) + "\"";
            return false;
        }
        positions.push_back(at);
        start = comma + 1;
    }
    setAll(false);
    for (int at : positions)
        setChecked(at, true);
    return true;
}

} // namespace umb
