#pragma once

#include <cstdint>
#include <string>

namespace umb {

// One address of the history. Times are seconds since the epoch (UTC); 0 is
// "unknown" and shows as an empty cell.
struct HistoryEntry {
    std::string url;
    std::string title;
    std::int64_t lastVisited = 0;
    // The page's own last change as the engine reported it after loading (the
    // server's Last-Modified, else the time it was loaded).
    std::int64_t lastUpdated = 0;
    // When the entry leaves the history: a fixed time after its last visit.
    std::int64_t expires = 0;
};

} // namespace umb
