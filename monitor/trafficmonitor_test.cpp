/*
 * Tests the rate and time-stamp formatters, and how TrafficMonitor handles selection, sampling and
 * charts. The formatter tests are table-driven through parameterised RateCase values placed at
 * unit boundaries. The monitor tests run on TrafficFixture, which gives the monitor readers backed
 * by a map of fake rows with sparse kernel indexes. Recorder stores everything the monitor sends
 * to its receiver, so tests can inspect charts, gauges and text per direction. Tests change
 * counters with move() between calls to SampleTraffic, and can make every row read fail.
 */
#include "rateformat.h"
#include "styleddocument.h"
#include "trafficmonitor.h"

#include <gtest/gtest.h>

#include <map>

using namespace umb;

// One input value and the exact text expected for it.
struct RateCase {
    std::uint64_t value;
    const char *text;
};

class ByteRate : public testing::TestWithParam<RateCase> {};
TEST_P(ByteRate, Text) { EXPECT_EQ(FormatByteRate(GetParam().value), GetParam().text); }
// Byte steps are 1024. Values up to 1024 stay in bytes, and 1025 / 1024 rounds to 1 KBytes.
// 1300000 / 1048576 is about 1.2398 and shows as 1.24, and 5368709120 is exactly 5 * 1024^3.
INSTANTIATE_TEST_SUITE_P(Steps, ByteRate,
                         testing::Values(RateCase{0, "0 Bytes/Sec"}, RateCase{512, "512 Bytes/Sec"},
                                         RateCase{1000, "1000 Bytes/Sec"}, RateCase{1024, "1024 Bytes/Sec"},
                                         RateCase{1025, "1 KBytes/Sec"}, RateCase{1536, "1.5 KBytes/Sec"},
                                         RateCase{1048576, "1024 KBytes/Sec"},
                                         RateCase{1048577, "1 MBytes/Sec"},
                                         RateCase{1300000, "1.24 MBytes/Sec"},
                                         RateCase{5368709120ull, "5 GBytes/Sec"}));

class BitRate : public testing::TestWithParam<RateCase> {};
TEST_P(BitRate, Text) { EXPECT_EQ(FormatBitRate(GetParam().value), GetParam().text); }
// Bit steps are 1000. The plain unit is spelt Bit/sec while the scaled units use Sec, and
// 1234567890 shows as 1.23 GBit.
INSTANTIATE_TEST_SUITE_P(Steps, BitRate,
                         testing::Values(RateCase{0, "0 Bit/sec"}, RateCase{1000, "1000 Bit/sec"},
                                         RateCase{1001, "1 KBit/Sec"}, RateCase{1000000, "1000 KBit/Sec"},
                                         RateCase{100000000, "100 MBit/Sec"},
                                         RateCase{1234567890, "1.23 GBit/Sec"},
                                         RateCase{10000000000ull, "10 GBit/Sec"}));

TEST(RateFormat, WithoutUnitAndHistoryLine)
{
    EXPECT_EQ(FormatByteRate(1536, false), "1.5");
    // Values are zero-padded to at least six digits (001536) and never cut (12345678). << marks
    // download and >> marks upload.
    EXPECT_EQ(historyLine("09:05:07,0042 ms", true, 1536), "09:05:07,0042 ms\tDownload\t<< 001536 Bytes/sec");
    EXPECT_EQ(historyLine("09:05:07,0042 ms", false, 12345678), "09:05:07,0042 ms\tUpload\t>> 12345678 Bytes/sec");
}

TEST(RateFormat, TimeStamp)
{
    // The time is built as local time through mktime, so the expected text holds in any time zone.
    // tm_isdst -1 lets mktime decide daylight saving.
    std::tm local{};
    local.tm_year = 2011 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 10;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(42);
    // Milliseconds print as four digits followed by ms.
    EXPECT_EQ(sampleTimeStamp(when), "09:05:07,0042 ms");
}

namespace {

// Records what the monitor shows.
class Recorder : public TrafficReceiver {
public:
    struct Chart {
        std::vector<std::pair<double, double>> points;
        // min and max stay -1 until the monitor sets a range.
        double min = -1, max = -1;
    };
    StyledDocument info;
    // Records are kept per direction, and operator[] creates an entry on first use.
    std::map<Direction, Chart> charts;
    std::map<Direction, int> gauge;
    std::map<Direction, std::string> rate, packets;
    std::map<Direction, std::vector<std::string>> history;

    StyledTextSink &infoSink() override { return info; }
    void clearChart(Direction d) override { charts[d].points.clear(); }
    void setChartRange(Direction d, double min, double max) override
    {
        charts[d].min = min;
        charts[d].max = max;
    }
    void addChartPoint(Direction d, double x, double y) override { charts[d].points.emplace_back(x, y); }
    void setGauge(Direction d, int v) override { gauge[d] = v; }
    void setRateText(Direction d, const std::string &t) override { rate[d] = t; }
    void addHistoryLine(Direction d, const std::string &l) override { history[d].push_back(l); }
    void setPacketText(Direction d, const std::string &t) override { packets[d] = t; }
};

// Interfaces with sparse kernel indexes whose counters the test moves.
class TrafficFixture : public testing::Test {
protected:
    // Both readers are lambdas over this fixture. The row reader counts reads per index, and fails
    // for unknown indexes or while failing is set.
    TrafficFixture()
        : monitor(recorder, [this] { return table(); },
                  [this](int index, IfRow &row) {
                      ++reads[index];
                      if (failing || !rows.count(index))
                          return false;
                      row = rows[index];
                      return true;
                  })
    {
        // Kernel indexes 1, 7 and 42 sit at list positions 1, 2 and 3. Positions 2 and 3 differ
        // from their indexes, so using a list number as an index would read a missing row.
        for (int index : {1, 7, 42}) {
            IfRow r;
            r.index = index;
            r.description = "if" + std::to_string(index);
            r.mtu = 1500;
            r.speed = 100000000;
            rows[index] = r;
        }
        // Interface 1 has no MAC address and interface 42 has six bytes, covering the N/A and
        // dashed cases.
        rows[1].physAddress.clear();
        rows[42].physAddress = {0x02, 0x00, 0x00, 0xaa, 0xbb, 0xcc};
        monitor.fillInterfaceList();
    }

    Query<std::vector<IfRow>> table()
    {
        Query<std::vector<IfRow>> q;
        // std::map iterates in index order, so the list reads if1, if7, if42.
        for (const auto &[index, row] : rows)
            q.rows.push_back(row);
        return q;
    }

    void move(int index, std::uint64_t in, std::uint64_t out)
    {
        rows[index].inOctets += in;
        rows[index].outOctets += out;
        // Packet counters grow by 1 and 2 per move, so the two labels can be told apart.
        rows[index].inUcastPkts += 1;
        rows[index].outUcastPkts += 2;
    }

    Recorder recorder;
    std::map<int, IfRow> rows;
    std::map<int, int> reads;
    bool failing = false;
    // Declared last, so the recorder, rows and flags it refers to are constructed before it and
    // before fillInterfaceList runs.
    TrafficMonitor monitor;
};

} // namespace

TEST_F(TrafficFixture, ListPositionMapsToSparseKernelIndex)
{
    EXPECT_EQ(monitor.interfaceItems(), (std::vector<std::string>{"if1", "if7", "if42"}));
    monitor.ShowInterfaceInfo(3);
    EXPECT_EQ(monitor.selectedIndex(), 42);
    EXPECT_EQ(reads[3], 0); // never the list number itself
    const std::vector<std::string> expected = {"Description:\tif42", "MTU:\t\t1500", "Speed:\t\t100 MBit/Sec",
                                               "MAC Address:\t02-00-00-AA-BB-CC"};
    EXPECT_EQ(recorder.info.lines(), expected);

    monitor.ShowInterfaceInfo(1);
    EXPECT_EQ(recorder.info.lines().back(), "MAC Address:\tN/A");
}

TEST_F(TrafficFixture, SampleShowsBytesSincePreviousSample)
{
    rows[7].inOctets = 5000000000ull; // a baseline past 2^32
    monitor.ShowInterfaceInfo(2);
    monitor.startRun();
    // 1536 bytes in and 65600 out; the outgoing value exceeds 16 bits to check the gauge mask.
    move(7, 1536, 65600);
    monitor.SampleTraffic();

    EXPECT_EQ(recorder.rate[Direction::Received], "1.5 KBytes/Sec");
    EXPECT_EQ(recorder.gauge[Direction::Received], 1536);
    EXPECT_EQ(recorder.gauge[Direction::Sent], 64); // low 16 bits of 65600
    ASSERT_EQ(recorder.history[Direction::Received].size(), 1u);
    EXPECT_TRUE(recorder.history[Direction::Received][0].ends_with("\tDownload\t<< 001536 Bytes/sec"));
    EXPECT_TRUE(recorder.history[Direction::Sent][0].ends_with("\tUpload\t>> 065600 Bytes/sec"));
    EXPECT_EQ(recorder.packets[Direction::Received], "Unicast Packets Received: 1");
    EXPECT_EQ(recorder.packets[Direction::Sent], "Unicast Packets Send: 2");
    // The run's first point (0, 0), then the first sample again at X 0.
    const std::vector<std::pair<double, double>> points = {{0, 0}, {0, 1536}};
    EXPECT_EQ(recorder.charts[Direction::Received].points, points);

    // Only the next interval counts; a failed read shows no traffic.
    move(7, 10, 0);
    monitor.SampleTraffic();
    // Only the 10 bytes since the previous sample count.
    EXPECT_EQ(monitor.lastDifference(Direction::Received), 10u);
    failing = true;
    move(7, 999, 999);
    monitor.SampleTraffic();
    // With every read failing the row stays as it was, so the difference is 0 despite the moved
    // counters.
    EXPECT_EQ(monitor.lastDifference(Direction::Received), 0u);
    EXPECT_EQ(recorder.rate[Direction::Sent], "0 Bytes/Sec");
}

TEST_F(TrafficFixture, ChartScrollsAfterSixtyAndResets)
{
    monitor.ShowInterfaceInfo(1);
    monitor.startRun();
    // After 61 samples, the 61st moves X past 60 and slides both windows once, to 1..61.
    for (int i = 0; i < 61; ++i)
        monitor.SampleTraffic();
    EXPECT_EQ(recorder.charts[Direction::Received].min, 1);
    EXPECT_EQ(recorder.charts[Direction::Received].max, 61);
    EXPECT_EQ(monitor.axisMaximum(Direction::Sent), 61);

    monitor.ShowInterfaceInfo(1); // as Clear all does
    EXPECT_EQ(recorder.charts[Direction::Received].min, 0);
    EXPECT_EQ(recorder.charts[Direction::Received].max, 60);
    // A reset empties the series without adding the (0, 0) seed; only startRun adds it.
    EXPECT_TRUE(recorder.charts[Direction::Sent].points.empty());
    EXPECT_EQ(monitor.DownloadX(), 0);
}

TEST_F(TrafficFixture, SwitchedOffDirectionFreezesChartAndList)
{
    monitor.ShowInterfaceInfo(2);
    monitor.startRun();
    // First sample with both directions on: each history then holds one line and each chart two
    // points.
    monitor.SampleTraffic();
    monitor.setSendOn(false);
    move(7, 100, 200);
    monitor.SampleTraffic();
    monitor.SampleTraffic();
    // The Sent list and chart stay at their first sample, while Received keeps growing.
    EXPECT_EQ(recorder.history[Direction::Sent].size(), 1u);
    EXPECT_EQ(recorder.history[Direction::Received].size(), 3u);
    EXPECT_EQ(recorder.charts[Direction::Sent].points.size(), 2u);
    // Rate and packet texts go on for both directions.
    EXPECT_EQ(recorder.rate[Direction::Sent], "0 Bytes/Sec");
    EXPECT_EQ(recorder.packets[Direction::Sent], "Unicast Packets Send: 2");
    // UploadX stopped at 1 while sending was off.
    EXPECT_EQ(monitor.UploadX(), 1);

    monitor.setSendOn(true);
    monitor.SampleTraffic();
    // Sending resumes at X 1, right after its last point.
    EXPECT_EQ(recorder.charts[Direction::Sent].points.back().first, 1); // no gap
}

TEST_F(TrafficFixture, NoInterfaceSelected)
{
    // 0 is outside 1..count, so nothing is selected and the description is empty.
    monitor.ShowInterfaceInfo(0);
    EXPECT_EQ(monitor.selectedItem(), -1);
    EXPECT_EQ(recorder.info.lines().front(), "Description:\t");
    // No read happens, so the row and baseline stay zero and the difference is 0.
    monitor.SampleTraffic();
    EXPECT_EQ(monitor.lastDifference(Direction::Received), 0u);
}
