// 24 hours of flowmere's live monitor in one go: 288,000 samples (one per
// 300 ms) fed through the window's own sample handler. Reports the cost of
// a whole sample (handler, chart redraws, repaint) early and late in the
// run, and the heap the charts and the two sample lists hold at the end.
//
//   flowmere_longrun_bench [SAMPLES] [BLOCK]

#include "tnetcontrolform.h"
#include "trafficchart.h"

#include <QApplication>
#include "samplelist.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
    const auto sample = [&](bool paint) {
        form.NetTimerTimer();
        if (paint) {
            form.Graph_Download->replot(QCustomPlot::rpImmediateRefresh);
            form.Graph_Upload->replot(QCustomPlot::rpImmediateRefresh);
            app.processEvents();
        }
    };
    const auto timedBlock = [&](long n) {
        const auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < n; ++i)
            sample(true);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
    };

    const double early = timedBlock(block);
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 2 * block; i < total; ++i)
        sample(false);
    const double feedUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count()
        / static_cast<double>(std::max(1L, total - 2 * block));
    const double late = timedBlock(block);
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
    std::printf("whole sample, first %ld [us]:        %.1f\n", block, early);
    std::printf("whole sample, last %ld [us]:         %.1f\n", block, late);
    std::printf("sample without repaint, mean [us]:    %.1f\n", feedUs);
    std::printf("heap growth over the run [MiB]:       %.1f\n", heapEnd - heapStart);
    std::printf("  the two sample lists [MiB]:         %.1f\n", heapEnd - heapNoLists);
    std::printf("the two charts alone, %ld points each [MiB]: %.1f\n", total, chartsMiB);
    std::printf("process RSS at the end [MiB]:         %.1f\n", rssEnd);
    return 0;
}
