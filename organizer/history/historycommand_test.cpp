/*
 * Runs the built program as a child process with HOME and XDG_DATA_HOME inside a fresh temporary
 * directory, UTC and the C locale, so the store location and the printed times are predictable.
 * The cases cover an empty and a filled store with and without --today, a store file that is not a
 * database, and refused arguments.
 */
#include "historystore.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class HistoryCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the
        // directory.
        char templ[] = "/tmp/umb-historycmd-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_home = templ;
    }
    void TearDown() override { fs::remove_all(m_home); }

    umb::test::ProcessResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), PAGEWARDEN_PATH);
        return umb::test::runProcess(args, 20000,
                                        {"HOME=" + m_home, "XDG_DATA_HOME=" + m_home + "/data", "TZ=UTC0", "LC_ALL=C"});
    }
    // The test writes the store directly, so this path must be where the program looks under
    // XDG_DATA_HOME.
    std::string storePath() const { return m_home + "/data/umbrane/History/history.sqlite"; }

    std::string m_home;
};

TEST_F(HistoryCommandTest, PrintsTheGridOfTheWindowsStore)
{
    // An empty history prints nothing, as the grid shows nothing.
    auto r = run({"--history"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");

    const std::int64_t now = std::time(nullptr);
    // E.g. now 1000000 leaves 49600 seconds past midnight, so midnight is 950400; with TZ=UTC0
    // that is also local midnight.
    const std::int64_t midnight = now - now % 86400; // UTC midnight today
    {
        // The inner scope closes the store before the program opens it.
        umb::HistoryStore store(storePath());
        ASSERT_TRUE(store.isOpen()) << store.message();
        // Two days back at exactly midnight, so its time prints as the date alone; the tab in the
        // title checks the blanking of separators.
        store.recordVisit("http://old.test/", "Old\tpage", midnight - 2 * 86400);
        store.recordVisit("http://new.test/", "New", now);
    }
    char today[16];
    std::tm tm {};
    const std::time_t t = midnight - 2 * 86400;
    gmtime_r(&t, &tm);
    // The date as the C locale prints it, expected in both the Last Visited and Last Updated
    // columns of the old row.
    std::strftime(today, sizeof today, "%m/%d/%y", &tm);

    r = run({"--history"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string header = "Last Visited\tTitle\tUrl\tLast Updated\tExpires\n";
    ASSERT_TRUE(r.out.starts_with(header)) << r.out;
    // Midnight shows the date alone; the tab in the title is a blank.
    EXPECT_NE(r.out.find(std::string("\n") + today + "\tOld page\thttp://old.test/\t" + today + "\t"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\tNew\thttp://new.test/\t"), std::string::npos) << r.out;

    r = run({"--history", "--today"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // --today drops the two-day-old visit and keeps the one made now.
    EXPECT_EQ(r.out.find("old.test"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("new.test"), std::string::npos) << r.out;
}

TEST_F(HistoryCommandTest, DamagedStoreIsReportedOnStderrAndReplaced)
{
    fs::create_directories(fs::path(storePath()).parent_path());
    std::FILE *f = std::fopen(storePath().c_str(), "w");
    std::fputs("this is no database, just text that is long enough to have a header of its own ......", f);
    std::fclose(f);
    const auto r = run({"--history"});
    // The program still succeeds and prints an empty history, since the damaged store is replaced
    // with a new one.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("was damaged"), std::string::npos) << r.err;
}

TEST_F(HistoryCommandTest, WrongArgumentsAreRefused)
{
    for (const auto &args : std::vector<std::vector<std::string>>{{"--history", "--yesterday"}, {"--history=x"}}) {
        const auto r = run(args);
        // Exit code 2 and only stderr output, for an unknown second flag and for a value attached
        // to --history.
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Try 'pagewarden --help'"), std::string::npos) << r.err;
    }
}

} // namespace
