/*
 * Tests the history grid's filter, its time formatting and filling, and the day-and-site grouping,
 * all under a fixed time zone. The LocalZone fixture records TZ when constructed, sets UTC in
 * SetUp, lets a test switch zones, and restores the recorded value in TearDown. The parameterised
 * suites give each case a PrintTo so a failure names its case. Every time is an offset from
 * kMidnight, so the cases can sit exactly on, just before or just after a local midnight.
 */
#include "historygrid.h"
#include "historygroups.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <ctime>

namespace {

// 2027-01-15 00:00:00 UTC, a Friday.
constexpr std::int64_t kMidnight = 1'799'971'200;
constexpr std::int64_t kHour = 3600;

// Times are shown in local time: the tests fix the zone.
class LocalZone : public ::testing::Test {
protected:
    // "UTC0" is a POSIX TZ string: zone name UTC, offset zero. The expected texts below assume it
    // unless a case switches zones.
    void SetUp() override { zone("UTC0"); }
    void TearDown() override
    {
        // Puts back the zone the process had, or removes TZ when there was none, so later tests
        // see the original setting.
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        // localtime_r is not required to reread TZ, so tzset makes the change take effect for the
        // next conversion.
        tzset();
    }
    void zone(const char *tz)
    {
        // Each case in GridTime calls this before formatting, on top of the UTC set by SetUp.
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    // Initialised at construction, before SetUp changes TZ, so it holds the caller's value.
    std::optional<std::string> m_saved = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

struct AcceptCase {
    bool visitedToday;
    // Seconds before now of the entry's last visit; a negative value puts the visit in the future.
    std::int64_t ago;
    bool accepted;
};

void PrintTo(const AcceptCase &c, std::ostream *os)
{
    *os << (c.visitedToday ? "today only, " : "all, ") << c.ago << " s ago";
}

class UrlHistoryAccept : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(UrlHistoryAccept, OnlyTheLast24HoursWhenTheSwitchIsOn)
{
    // Now is 10 hours past midnight, so 23 hours ago falls on the previous calendar day: the case
    // shows that the rule counts 24 hours, not the date.
    const std::int64_t now = kMidnight + 10 * kHour;
    const umb::HistoryEntry e{"http://a.test/", "a", now - GetParam().ago, 0, 0};
    EXPECT_EQ(umb::HistoryGrid::UrlHistoryAccept(e, GetParam().visitedToday, now), GetParam().accepted);
}

// The boundary is inclusive: exactly 24 hours is kept and one second more is refused. With
// visitedToday off, even 400 days is accepted.
INSTANTIATE_TEST_SUITE_P(Ages, UrlHistoryAccept,
                         ::testing::Values(AcceptCase{true, 23 * kHour, true},    // yesterday's date, still today
                                           AcceptCase{true, 24 * kHour, true},    // exactly one day: not more
                                           AcceptCase{true, 24 * kHour + 1, false},
                                           AcceptCase{true, 25 * kHour, false},
                                           AcceptCase{true, -kHour, true},        // clock set back
                                           AcceptCase{false, 25 * kHour, true},
                                           AcceptCase{false, 400 * 24 * kHour, true}));

struct TimeCase {
    const char *zone;
    std::int64_t time;
    umb::HistoryGrid::TimeFormat format;
    std::string text;
};

void PrintTo(const TimeCase &c, std::ostream *os)
{
    *os << c.zone << " " << c.time;
}

class GridTime : public LocalZone, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GridTime, DateAndTimeButMidnightShowsTheDateAlone)
{
    // Switching zones inside the test keeps the fixture's restore in TearDown.
    zone(GetParam().zone);
    EXPECT_EQ(umb::HistoryGrid::formatTime(GetParam().time, GetParam().format), GetParam().text);
}

// The expected "%x" text of the first cases is the C locale's form, since the tests never call
// setlocale.
const umb::HistoryGrid::TimeFormat kLocale{};                     // %x %X of the C locale
const umb::HistoryGrid::TimeFormat kGerman{"%d.%m.%Y", "%H:%M:%S"};

// In "XST-2" the POSIX sign is inverted, so the zone is two hours east of UTC: UTC midnight minus
// 2 hours is local midnight, shown as the date alone, and UTC midnight is 02:00:00. Time 0 gives
// an empty string.
INSTANTIATE_TEST_SUITE_P(
    Times, GridTime,
    ::testing::Values(TimeCase{"UTC0", kMidnight, kLocale, "01/15/27"},
                      TimeCase{"UTC0", kMidnight + 1, kLocale, "01/15/27 00:00:01"},
                      TimeCase{"UTC0", kMidnight - 1, kGerman, "14.01.2027 23:59:59"},
                      TimeCase{"UTC0", kMidnight + 13 * kHour + 5 * 60, kGerman, "15.01.2027 13:05:00"},
                      // Local midnight, not UTC's: two hours east of UTC.
                      TimeCase{"XST-2", kMidnight - 2 * kHour, kGerman, "15.01.2027"},
                      TimeCase{"XST-2", kMidnight, kGerman, "15.01.2027 02:00:00"},
                      TimeCase{"UTC0", 0, kGerman, ""}));

class HistoryGridFill : public LocalZone {};

TEST_F(HistoryGridFill, RowsInStoreOrderAndAnEmptyResultKeepsTheGrid)
{
    // Noon: the old entry, 25 hours back, lands at 11:00 the day before, and its last update, 30
    // hours back, at 06:00.
    const std::int64_t now = kMidnight + 12 * kHour;
    umb::HistoryGrid grid;
    // An empty input returns false and leaves the grid unfilled, so text() is empty.
    EXPECT_FALSE(grid.FillHistoryGrid({}, false, now));
    EXPECT_EQ(grid.text(), ""); // never filled: not even the header

    const std::vector<umb::HistoryEntry> entries{
        {"http://old.test/", "Old", now - 25 * kHour, now - 30 * kHour, now + 1000 * kHour},
        {"http://new.test/", "New\ttitle\r\nsecond line", kMidnight, 0, kMidnight + 48 * kHour},
    };
    ASSERT_TRUE(grid.FillHistoryGrid(entries, false, now));
    // Expiry now plus 1000 hours is 12 + 1000 = 1012 hours past midnight, 42 days and 4 hours,
    // hence 04:00. The new row's visit and expiry fall on midnight, so they show only the date;
    // its last update of 0 is an empty cell. The tab and the CR LF in its title become three
    // blanks.
    EXPECT_EQ(grid.text(kGerman), "Last Visited\tTitle\tUrl\tLast Updated\tExpires\n"
                                  "14.01.2027 11:00:00\tOld\thttp://old.test/\t14.01.2027 06:00:00\t26.02.2027 04:00:00\n"
                                  "15.01.2027\tNew title  second line\thttp://new.test/\t\t17.01.2027\n");

    // Only today's: one row left.
    ASSERT_TRUE(grid.FillHistoryGrid(entries, true, now));
    // With visitedToday the old entry, 25 hours back, is refused and the new one, 12 hours back,
    // stays.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(0, 2), "http://new.test/");

    // Nothing visited in the last 24 hours: the grid keeps what it showed.
    EXPECT_FALSE(grid.FillHistoryGrid({entries[0]}, true, now));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(0, 2), "http://new.test/");
}

class HistoryGroups : public LocalZone {};

TEST_F(HistoryGroups, ByDayNewestFirstThenBySite)
{
    const std::int64_t now = kMidnight + 12 * kHour; // Friday noon
    const std::vector<umb::HistoryEntry> entries{
        {"http://www.Example.test:8080/a", "a", kMidnight - 20 * 24 * kHour, 0, 0},
        {"https://user@example.test/b", "b", kMidnight + 9 * kHour, 0, 0},
        {"http://example.test/c", "c", kMidnight + 11 * kHour, 0, 0},
        {"file:///home/u/page.html", "f", kMidnight + 1, 0, 0},
        {"http://[::1]:8000/x", "x", kMidnight - 1, 0, 0},
        {"http://z.test/", "z", kMidnight - 3 * 24 * kHour, 0, 0},
    };
    const auto days = umb::groupHistory(entries, now, "%d.%m.%Y");
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(days[0].label, "Today");
    ASSERT_EQ(days[0].sites.size(), 2u);
    // Sites are ordered by byte value, and "L" sorts before "e", so local files come first.
    EXPECT_EQ(days[0].sites[0].name, "Local files");
    EXPECT_EQ(days[0].sites[1].name, "example.test");
    ASSERT_EQ(days[0].sites[1].pages.size(), 2u);
    EXPECT_EQ(days[0].sites[1].pages[0].title, "c"); // latest visit first
    EXPECT_EQ(days[1].label, "Yesterday");
    EXPECT_EQ(days[1].sites[0].name, "[::1]");
    EXPECT_EQ(days[2].label, "Tuesday");
    EXPECT_EQ(days[3].label, "26.12.2026");
    EXPECT_EQ(days[3].sites[0].name, "example.test");
}

} // namespace
