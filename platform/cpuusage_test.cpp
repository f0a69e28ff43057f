/*
 * Exercises CpuUsage on a temporary file whose text each test writes before construction and
 * before each collect(), so every measured interval is known in advance. The constructor takes the
 * baseline, each collect() measures the span since the previous sample, and usage() divides busy
 * by busy plus idle for that span. One live test reads the real /proc/stat instead.
 */
#include "cpuusage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// A /proc/stat stand-in whose text the test rewrites between samples.
class CpuUsageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test runs started in parallel from sharing one file.
        m_path = std::filesystem::temp_directory_path() / ("umb-stat-" + std::to_string(getpid()));
    }
    void TearDown() override { std::filesystem::remove(m_path); }
    // The temporary stream is closed at the end of the statement, so the whole new text is on disk
    // before the next sample reads it.
    void write(const std::string &text) { std::ofstream(m_path, std::ios::trunc) << text; }

    std::string m_path;
};

TEST_F(CpuUsageTest, ParsesPerProcessorLinesOnly)
{
    // The "cpu" total and "cpufreq" lines are skipped because their fourth character is not a
    // digit; "intr" does not start with "cpu".
    const auto c = umb::CpuUsage::parse("cpu  9 9 9 9 9 9 9 9 0 0\n"
                                        "cpu0 10 1 2 100 5 3 4 6 7 0\n"
                                        "cpu1 1 2 3 4\n"
                                        "intr 1 2 3\n"
                                        "cpufreq nonsense\n");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].busy, 10u + 1 + 2 + 3 + 4 + 6); // guest is inside user
    // Idle plus iowait: 100 + 5.
    EXPECT_EQ(c[0].idle, 105u);
    // Four columns: busy is 1 + 2 + 3 and idle is 4 with no iowait.
    EXPECT_EQ(c[1].busy, 6u); // a short line of an old kernel
    EXPECT_EQ(c[1].idle, 4u);
}

TEST_F(CpuUsageTest, UsageBetweenTheLastTwoSamples)
{
    write("cpu 0 0 0 0\ncpu0 100 0 0 100\ncpu1 0 0 0 0\n");
    umb::CpuUsage usage(m_path); // baseline
    EXPECT_EQ(usage.processorCount(), 2);
    // Only the baseline exists, and the zero-filled interval makes usage 0.
    EXPECT_EQ(usage.usage(0), 0.0); // nothing measured yet

    write("cpu 0 0 0 0\ncpu0 175 0 0 125\ncpu1 0 0 0 0\n");
    usage.collect();
    // cpu0 busy grew 100 to 175 (75) and idle 100 to 125 (25): 75 / 100.
    EXPECT_DOUBLE_EQ(usage.usage(0), 0.75);
    EXPECT_EQ(usage.usage(1), 0.0); // no time passed

    // iowait went backwards: counts as no idle time, never as a huge span.
    write("cpu 0 0 0 0\ncpu0 185 0 0 125 0\ncpu1 0 0 0 10\n");
    usage.collect();
    // Busy grew by 10 and idle stayed at 125, so 10 / 10.
    EXPECT_DOUBLE_EQ(usage.usage(0), 1.0);
    // cpu1 gained 10 idle and no busy time: 0 / 10.
    EXPECT_EQ(usage.usage(1), 0.0);
    write("cpu 0 0 0 0\ncpu0 190 0 0 120 0\ncpu1 0 0 0 10\n");
    usage.collect();
    // Idle fell from 125 to 120 and counts as 0, so busy's 5 gives 5 / 5 and not a wrapped span.
    EXPECT_DOUBLE_EQ(usage.usage(0), 1.0);
}

TEST_F(CpuUsageTest, IndexOutOfBounds)
{
    write("cpu0 1 0 0 1\n");
    umb::CpuUsage usage(m_path);
    usage.collect();
    // With one processor, index 1 is just past the end, and -1 is below it.
    for (int bad : {-1, 1, 64}) {
        try {
            usage.usage(bad);
            ADD_FAILURE() << "index " << bad << " accepted";
        } catch (const std::out_of_range &e) {
            EXPECT_STREQ(e.what(), "CPU index out of bounds");
        }
    }
}

TEST_F(CpuUsageTest, UnreadableSourceStillHasOneProcessor)
{
    // Nothing can be read, so the interval stays empty: processorCount() reports 1 and usage(0)
    // returns 0.
    umb::CpuUsage usage(m_path + ".missing");
    usage.collect();
    EXPECT_EQ(usage.processorCount(), 1);
    EXPECT_EQ(usage.usage(0), 0.0);
}

TEST_F(CpuUsageTest, ProcessorComingOnlineStartsWithoutInterval)
{
    write("cpu0 10 0 0 10\n");
    umb::CpuUsage usage(m_path);
    write("cpu0 20 0 0 10\ncpu1 500 0 0 0\n");
    usage.collect();
    EXPECT_EQ(usage.processorCount(), 2);
    EXPECT_DOUBLE_EQ(usage.usage(0), 1.0);
    // cpu1 has no baseline sample, so its 500 busy ticks give no interval yet.
    EXPECT_EQ(usage.usage(1), 0.0);
}

TEST(CpuUsageLive, ReadsTheRealProcStat)
{
    umb::CpuUsage usage;
    usage.collect();
    EXPECT_GE(usage.processorCount(), 1);
    // The test expects the "cpuN" lines to match the online processor count reported by sysconf.
    EXPECT_EQ(usage.processorCount(), static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    for (int i = 0; i < usage.processorCount(); ++i) {
        EXPECT_GE(usage.usage(i), 0.0);
        EXPECT_LE(usage.usage(i), 1.0);
    }
}

} // namespace
