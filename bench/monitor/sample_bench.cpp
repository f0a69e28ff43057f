// One traffic sample of flowmere's monitor against the real kernel: the
// netlink row query of the loopback interface and the texts of a sample.

#include "iphelper.h"
#include "trafficmonitor.h"

#include <benchmark/benchmark.h>

namespace {

// Every override is empty, so text sent to the info sink while sampling costs only the virtual
// calls.
class NullSink : public umb::StyledTextSink {
public:
    void setColor(umb::Rgb) override {}
    void setBold(bool) override {}
    void setFontFace(std::string_view) override {}
    void appendPiece(std::string_view) override {}
    void addLine(std::string_view) override {}
    void clear() override {}
};

// Drops every chart, gauge and text update, but adds up the length of each history line so the
// timed loop leaves a result the compiler cannot discard.
class CountingReceiver : public umb::TrafficReceiver {
public:
    NullSink sink;
    std::size_t lines = 0;
    umb::StyledTextSink &infoSink() override { return sink; }
    void clearChart(umb::Direction) override {}
    void setChartRange(umb::Direction, double, double) override {}
    void addChartPoint(umb::Direction, double, double) override {}
    void setGauge(umb::Direction, int) override {}
    void setRateText(umb::Direction, const std::string &) override {}
    void addHistoryLine(umb::Direction, const std::string &line) override { lines += line.size(); }
    void setPacketText(umb::Direction, const std::string &) override {}
};

void BM_SampleTraffic(benchmark::State &state)
{
    CountingReceiver receiver;
    umb::TrafficMonitor monitor(receiver);
    // The interface list is filled, the entry at index 1 shown and the run started before timing,
    // so the loop measures SampleTraffic alone.
    monitor.fillInterfaceList();
    monitor.ShowInterfaceInfo(1);
    monitor.startRun();
    for (auto _ : state)
        monitor.SampleTraffic();
    // Keeps the summed history text observable after the loop.
    benchmark::DoNotOptimize(receiver.lines);
}
BENCHMARK(BM_SampleTraffic)->Unit(benchmark::kMicrosecond);

// Times only the interface table query, with each result handed to DoNotOptimize.
void BM_InterfaceTable(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(umb::interfaceTable());
}
BENCHMARK(BM_InterfaceTable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
