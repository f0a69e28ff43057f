// 24 hours of flowmere's live monitor in one go: 288,000 samples (one per
// 300 ms) fed through the window's own sample handler. Reports the cost of
// a whole sample (handler, chart redraws, repaint) early and late in the
// run, and the heap the charts and the two sample lists hold at the end.
//
//   monitor_longrun_bench [SAMPLES] [BLOCK]

#include "tnetcontrolform.h"
#include "trafficchart.h"

#include <QApplication>
#include "samplelist.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

double heapMiB()
{
    // Large blocks live in their own mappings (hblkhd), the rest in the arena.
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double rssMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long total = argc > 1 ? std::atol(argv[1]) : 288000;
    const long block = argc > 2 ? std::atol(argv[2]) : 1000;

    // One interface whose counters move by a varying amount per sample.
    std::uint64_t in = 0, out = 0, tick = 0;
    umb::TNetControlForm::Sources sources;
    sources.table = [] {
        umb::Query<std::vector<umb::IfRow>> q;
        umb::IfRow row;
        row.index = 1;
        row.description = "bench0";
        q.rows.push_back(row);
        return q;
    };
    sources.row = [&](int, umb::IfRow &row) {
        ++tick;
        in += 1000 + (tick * 7919) % 60000;
        out += 200 + (tick * 104729) % 9000;
        row.index = 1;
        row.inOctets = in;
        row.outOctets = out;
        return true;
    };
    // The charts alone, fed as the monitor feeds them: their heap share.
    double chartsMiB = 0;
    {
        const double before = heapMiB();
        umb::TrafficChart down(QColor(128, 128, 64), 37), up(QColor(64, 128, 128), 20);
        down.resize(345, 138);
        up.resize(345, 138);
        for (long x = 0; x < total; ++x) {
            down.addPoint(static_cast<double>(x), static_cast<double>((x * 7919) % 60000));
            up.addPoint(static_cast<double>(x), static_cast<double>((x * 104729) % 9000));
            if (x > 60) {
                down.setBottomRange(static_cast<double>(x - 60), static_cast<double>(x));
                up.setBottomRange(static_cast<double>(x - 60), static_cast<double>(x));
            }
        }
        down.refresh();
        up.refresh();
        chartsMiB = heapMiB() - before;
    }

    umb::TNetControlForm form(sources);
    form.show();
    app.processEvents();

    const double heapStart = heapMiB();
    form.SB001Click(); // start: baseline and fresh charts
    // Time of a whole sample in three parts: the handler, the two chart
    // redraws and the window's repaint (event processing).
    struct Parts {
        double handler = 0, charts = 0, paint = 0;
    };
    using Clock = std::chrono::steady_clock;
    const auto us = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    const auto sample = [&](Parts *parts) {
        const auto t0 = Clock::now();
        form.NetTimerTimer();
        if (!parts)
            return;
        const auto t1 = Clock::now();
        form.Graph_Download->replot(QCustomPlot::rpImmediateRefresh);
        form.Graph_Upload->replot(QCustomPlot::rpImmediateRefresh);
        const auto t2 = Clock::now();
        app.processEvents();
        const auto t3 = Clock::now();
        parts->handler += us(t0, t1);
        parts->charts += us(t1, t2);
        parts->paint += us(t2, t3);
    };
    // Medians per part: the machine is shared, and a median keeps a burst of
    // someone else's work out of the figure.
    const auto timedBlock = [&](long n) {
        std::vector<double> handler, charts, paint;
        for (long i = 0; i < n; ++i) {
            Parts one;
            sample(&one);
            handler.push_back(one.handler);
            charts.push_back(one.charts);
            paint.push_back(one.paint);
        }
        const auto median = [](std::vector<double> &v) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        return Parts{median(handler), median(charts), median(paint)};
    };
    const Parts early = timedBlock(block);
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 2 * block; i < total; ++i)
        sample(nullptr);
    const double feedUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count()
        / static_cast<double>(std::max(1L, total - 2 * block));
    // The feed ran without an event loop; the window handles its events
    // every 300 ms. Handle what piled up before timing the late block.
    const auto d0 = Clock::now();
    app.processEvents();
    const double backlogMs = us(d0, Clock::now()) / 1000.0;
    const Parts late = timedBlock(block);
    form.SB001Click(); // stop

    const double heapEnd = heapMiB();
    const double rssEnd = rssMiB();
    const int points = form.Graph_Download->pointCount() + form.Graph_Upload->pointCount();
    const int lines = form.ReseivedHistory->lineCount() + form.SendHistory->lineCount();
    form.ReseivedHistory->clear();
    form.SendHistory->clear();
    app.processEvents();
    const double heapNoLists = heapMiB();

    std::printf("samples fed:                          %ld\n", total);
    std::printf("chart points (both charts):           %d\n", points);
    std::printf("sample list lines (both lists):       %d\n", lines);
    std::printf("whole sample, first %ld, median [us]: %.1f (handler %.1f, charts %.1f, repaint %.1f)\n", block,
                early.handler + early.charts + early.paint, early.handler, early.charts, early.paint);
    std::printf("whole sample, last %ld, median [us]:  %.1f (handler %.1f, charts %.1f, repaint %.1f)\n", block,
                late.handler + late.charts + late.paint, late.handler, late.charts, late.paint);
    std::printf("sample without repaint, mean [us]:    %.1f\n", feedUs);
    std::printf("events piled up by the feed [ms]:     %.1f\n", backlogMs);
    std::printf("heap growth over the run [MiB]:       %.1f\n", heapEnd - heapStart);
    std::printf("  the two sample lists [MiB]:         %.1f\n", heapEnd - heapNoLists);
    std::printf("the two charts alone, %ld points each [MiB]: %.1f\n", total, chartsMiB);
    std::printf("process RSS at the end [MiB]:         %.1f\n", rssEnd);
    return 0;
}
