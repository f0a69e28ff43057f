/*
 * Holds history entries for a five-column time grid and renders them as tab-separated text.
 * FillHistoryGrid filters the entries by the last-24-hours rule and keeps them only when some
 * remain. cell formats one field, with zero times as empty cells, and text writes the header and
 * then each row, every line ending in a newline. Nothing is written until a fill has kept at least
 * one entry.
 */
#include "historygrid.h"

#include <algorithm>
#include <ctime>

namespace umb {

const std::array<std::string, HistoryGrid::kColumns> &HistoryGrid::header()
{
    static const std::array<std::string, kColumns> names{"Last Visited", "Title", "Url", "Last Updated", "Expires"};
    return names;
}

bool HistoryGrid::UrlHistoryAccept(const HistoryEntry &entry, bool visitedToday, std::int64_t now)
{
    constexpr std::int64_t day = 24 * 3600;
    // Without visitedToday every entry passes; with it an entry passes when visited at most 86400
    // seconds before now, e.g. now 200000 keeps lastVisited 113600 but drops 113599.
    return !(visitedToday && now - entry.lastVisited > day);
}

std::string HistoryGrid::formatTime(std::int64_t time, const TimeFormat &format)
{
    // Zero means unknown and gives an empty cell.
    if (time == 0)
        return {};
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm {};
    if (!localtime_r(&t, &tm))
        return {};
    // A time at exactly local midnight prints the date alone; any other time prints date, a blank
    // and time.
    const bool midnight = tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0;
    const std::string pattern = midnight ? format.date : format.date + " " + format.time;
    char out[128];
    // strftime returns 0 when the result would not fit in 128 bytes, which gives an empty cell.
    const size_t n = std::strftime(out, sizeof out, pattern.c_str(), &tm);
    return std::string(out, n);
}

bool HistoryGrid::FillHistoryGrid(std::vector<HistoryEntry> entries, bool visitedToday, std::int64_t now)
{
    std::erase_if(entries, [&](const HistoryEntry &e) { return !UrlHistoryAccept(e, visitedToday, now); });
    // With nothing left the earlier rows and the filled flag are left as they were.
    if (entries.empty())
        return false;
    m_rows = std::move(entries);
    m_filled = true;
    return true;
}

std::string HistoryGrid::cell(int row, int column, const TimeFormat &format) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const HistoryEntry &e = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case 0: return formatTime(e.lastVisited, format);
    case 1: return e.title;
    case 2: return e.url;
    case 3: return formatTime(e.lastUpdated, format);
    case 4: return formatTime(e.expires, format);
    // Columns outside 0 to 4 give an empty string, as do rows out of range.
    default: return {};
    }
}

std::string HistoryGrid::text(const TimeFormat &format) const
{
    std::string out;
    if (!m_filled)
        return out;
    const auto appendRow = [&out](const auto &cellAt) {
        for (int c = 0; c < kColumns; ++c) {
            std::string value = cellAt(c);
            // Tabs and line breaks inside a value become blanks, so each entry stays one line of
            // exactly five fields.
            std::replace_if(value.begin(), value.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
            out += value;
            out += c + 1 < kColumns ? '\t' : '\n';
        }
    };
    appendRow([](int c) { return header()[static_cast<size_t>(c)]; });
    for (int r = 0; r < rowCount(); ++r)
        appendRow([&](int c) { return cell(r, c, format); });
    return out;
}

} // namespace umb
