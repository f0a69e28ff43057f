/*
 * Groups history entries by local calendar day and, within each day, by site, and labels each day
 * relative to now. Each entry is keyed by the local midnight of its last visit and by a site name
 * taken from its address by plain string scanning. Nested maps give the order: days descending,
 * sites ascending by name. Pages are then sorted newest first within each site. The day labels
 * come from rounding the distance to today's midnight to whole days.
 */
#include "historygroups.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <map>

namespace umb {

namespace {

// Setting tm_isdst to -1 lets mktime decide whether summer time applies at midnight itself.
// Keeping the flag of the given time could put the result an hour off on a day when summer time
// begins or ends.
std::int64_t localDayStart(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm {};
    localtime_r(&t, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::string formatted(std::int64_t time, const std::string &pattern)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm {};
    localtime_r(&t, &tm);
    char out[128];
    // strftime returns 0 when the text does not fit in 128 bytes, which yields an empty label.
    return std::string(out, std::strftime(out, sizeof out, pattern.c_str(), &tm));
}

std::string lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char keeps bytes above 127 valid input for tolower.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::string historySiteName(std::string_view url)
{
    const size_t colon = url.find(':');
    const std::string scheme = colon == std::string_view::npos ? std::string() : lower(url.substr(0, colon));
    if (scheme == "file")
        return "Local files";
    const size_t slashes = url.find("://");
    if (slashes == std::string_view::npos)
        return scheme.empty() ? std::string(url) : scheme;
    std::string_view host = url.substr(slashes + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const size_t at = host.rfind('@'); at != std::string_view::npos)
        host.remove_prefix(at + 1);
    if (host.starts_with('[')) {
        // Without a closing bracket, find returns npos and npos + 1 wraps to 0, so the host is
        // empty and the scheme is returned.
        host = host.substr(0, host.find(']') + 1);
    } else if (const size_t port = host.find(':'); port != std::string_view::npos) {
        host = host.substr(0, port);
    }
    std::string name = lower(host);
    if (name.starts_with("www."))
        name.erase(0, 4);
    return name.empty() ? scheme : name;
}

std::vector<HistoryDay> groupHistory(const std::vector<HistoryEntry> &entries, std::int64_t now,
                                     const std::string &dateFormat)
{
    // day start (newest first) -> site -> pages
    std::map<std::int64_t, std::map<std::string, std::vector<HistoryEntry>>, std::greater<>> days;
    for (const HistoryEntry &e : entries)
        days[localDayStart(e.lastVisited)][historySiteName(e.url)].push_back(e);

    const std::int64_t today = localDayStart(now);
    std::vector<HistoryDay> out;
    out.reserve(days.size());
    for (auto &[start, sites] : days) {
        // Days differ by 23 or 25 hours across a change of summer time.
        const auto daysAgo = std::lround(static_cast<double>(today - start) / 86400.0);
        HistoryDay day;
        day.start = start;
        if (daysAgo == 0)
            day.label = "Today";
        else if (daysAgo == 1)
            day.label = "Yesterday";
        else if (daysAgo > 1 && daysAgo < 7)
            day.label = formatted(start, "%A");
        else
            day.label = formatted(start, dateFormat);
        for (auto &[name, pages] : sites) {
            // The stable sort keeps the input order (the store's) among pages with the same visit
            // time.
            std::stable_sort(pages.begin(), pages.end(),
                             [](const HistoryEntry &a, const HistoryEntry &b) { return a.lastVisited > b.lastVisited; });
            day.sites.push_back({name, std::move(pages)});
        }
        out.push_back(std::move(day));
    }
    return out;
}

} // namespace umb
