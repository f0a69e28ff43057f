// The trace window's time graph keeps every point since the last Clear All.
// With 100,000 points in it: the cost of one more point (added by the trace
// engine's own rule: point, counter, axis scroll) plus a full repaint, and the
// memory the points take.

#include "offscreentestscreen.h"
#include "ttraceform.h"
#include "ttracethread.h"

#include <qcustomplot.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>

namespace {

constexpr int kPoints = 100000;

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Points already in the graph before timing starts: 100,000 for the target,
// none for the cost of the repaint alone.
void BM_AddPointAndRepaint(benchmark::State &state)
{
    const int preload = static_cast<int>(state.range(0));
    auto form = std::make_unique<umb::TTraceForm>();
    form->show();
    QApplication::processEvents();
    form->TimeGraph->replot(QCustomPlot::rpImmediateRefresh);

    const long before = residentKiB();
    for (int i = 0; i < preload; ++i)
        umb::TTraceThread::addTracePoint(*form, 5 + (i * 7919) % 40);
    // The benchmark library calls this function several times; later calls
    // reuse what the allocator got back from earlier forms, so only the
    // first call per size shows the growth.
    static std::map<int, double> growthMiB;
    growthMiB.try_emplace(preload, static_cast<double>(residentKiB() - before) / 1024.0);

    int i = 0;
    for (auto _ : state) {
        umb::TTraceThread::addTracePoint(*form, 5 + (i++ * 7919) % 40);
        form->TimeGraph->replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["points"] = static_cast<double>(form->timeSeries()->data()->size());
    state.counters["rss_growth_MiB"] = growthMiB[preload];
    state.counters["rss_total_MiB"] = static_cast<double>(residentKiB()) / 1024.0;
}
BENCHMARK(BM_AddPointAndRepaint)->Arg(0)->Arg(kPoints)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    umb::test::useOffscreenScreen(QSize(1280, 1024));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
