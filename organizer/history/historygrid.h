#pragma once

#include "historyentry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace umb {

// How the grid writes times: the locale's short date and long time
// (strftime's %x and %X under the user's LC_TIME).
struct GridTimeFormat {
    std::string date = "%x";
    std::string time = "%X";
};

// The history "time analyzer": one row per accepted address with its last
// visit, title, address, last update and expiry.
class HistoryGrid {
public:
    static constexpr int kColumns = 5;
    static const std::array<std::string, kColumns> &header();

    using TimeFormat = GridTimeFormat;

    // With visitedToday an entry last visited more than 24 hours before now
    // is refused: "today" is the last 24 hours, not the calendar day.
    static bool UrlHistoryAccept(const HistoryEntry &entry, bool visitedToday, std::int64_t now);

    // Local date and time separated by a blank; exactly midnight shows the
    // date alone; 0 (unknown) shows nothing.
    static std::string formatTime(std::int64_t time, const TimeFormat &format = {});

    // Keeps the accepted entries, in the order given (the store's: by last
    // visit, oldest first). Returns false, keeping what it held, when no
    // entry is accepted: the grid keeps what it showed before.
    bool FillHistoryGrid(std::vector<HistoryEntry> entries, bool visitedToday, std::int64_t now);

    // Rows without the header; cells are formatted when asked for, so a
    // large history is shown without formatting every time up front.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool filled() const { return m_filled; }
    std::string cell(int row, int column, const TimeFormat &format = {}) const;
    const HistoryEntry &entry(int row) const { return m_rows[static_cast<size_t>(row)]; }

    // Header and rows as tab-separated lines ending in "\n"; a tab or line
    // break inside a cell is written as a blank so every row stays one line.
    // Nothing when the grid was never filled.
    std::string text(const TimeFormat &format = {}) const;

private:
    std::vector<HistoryEntry> m_rows;
    bool m_filled = false;
};

} // namespace umb
