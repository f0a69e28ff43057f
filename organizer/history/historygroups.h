#pragma once

#include "historyentry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace umb {

// The history as the list view shows it: days, newest first; in each day the
// sites by name; in each site its pages, latest visit first.
struct HistorySite {
    std::string name;
    std::vector<HistoryEntry> pages;
};

struct HistoryDay {
    std::string label;       // "Today", "Yesterday", a weekday this week, else the date
    std::int64_t start = 0;  // local midnight the day begins at
    std::vector<HistorySite> sites;
};

std::vector<HistoryDay> groupHistory(const std::vector<HistoryEntry> &entries, std::int64_t now,
                                     const std::string &dateFormat = "%x");

// The site an address belongs to: its host in lower case without "www." and
// port; "Local files" for file: addresses; else the scheme.
std::string historySiteName(std::string_view url);

} // namespace umb
