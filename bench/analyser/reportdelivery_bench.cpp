// How the analyser window takes a long report: a generated 1 MB page with
// every filter on, analysed from a loopback server into a shown window.
// Measured per run: how long after the analysis ends the whole report is in
// the window, and the longest the event loop was kept from running (a 5 ms
// timer's longest gap), which bounds how late any repaint can come.

#include "offscreentestscreen.h"
#include "previewbrowser.h"
#include "testhttpserver.h"
#include "tumbparser.h"
#include "webpreview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <string>

using namespace umb;

namespace {

// Ignores every navigation and reports an empty location. No page loads in the preview, so only
// the report's delivery is measured.
class NoPreview : public PreviewBrowser {
public:
    using PreviewBrowser::PreviewBrowser;
    void Navigate(const QString &) override {}
    void GoBack() override {}
    void GoForward() override {}
    void Refresh() override {}
    QString locationUrl() const override { return {}; }
};

// Flat markup of every kind the report knows, about `bytes` long.
std::string generatedPage(size_t bytes)
{
    // The head carries a charset meta and a base address, and the body sets colours, so those
    // report sections are written too.
    std::string page = "<html><head><title>Generated</title>"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                       "<base href=\"http://127.0.0.1/\"></head><body bgcolor=\"#101010\" link=\"#808040\">\n";
    // Each pass adds an anchor, image, font, division and meta, with a font colour that differs
    // for odd and even i. Passes 0, 10, 20… also add a form with hr, a script and a marquee.
    for (int i = 0; page.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        page += "<a href=\"/page" + n + ".html?q=" + n + "#s\" target=\"_blank\" rel=\"next\" name=\"a" + n
            + "\">anchor " + n + "</a>\n";
        page += "<img src=\"/img" + n + ".png\" alt=\"image " + n + "\" width=\"32\" height=\"16\" hspace=\"2\">\n";
        page += "<font color=\"#80" + std::string(i % 2 ? "ff" : "40") + "40\" face=\"Verdana\" size=\"2\">font " + n
            + "</font><br clear=\"all\">\n";
        page += "<div align=\"center\">division " + n + " <b>bold</b></div><!-- comment " + n + " -->\n";
        page += "<meta name=\"k" + n + "\" content=\"v" + n + "\">\n";
        if (i % 10 == 0) {
            page += "<form action=\"/post" + n + "\" method=\"post\"><input name=\"f" + n
                + "\"></form><hr align=\"left\" width=\"50%\">\n";
            page += "<script>var x" + n + " = " + n + ";</script>\n";
            page += "<marquee direction=\"left\">news " + n + "</marquee>\n";
        }
    }
    page += "</body></html>\n";
    return page;
}

// A text page: paragraphs of prose with a link or two and an image now and
// then, like an article, about `bytes` long.
std::string articlePage(size_t bytes)
{
    // Each paragraph holds the prose three times around one anchor. An image follows every 8th
    // paragraph and a heading every 20th, until the size reaches `bytes`.
    std::string page = "<html><head><title>Article</title><meta name=\"description\" content=\"generated\">"
                       "</head><body>\n<div class=\"content\">\n";
    const std::string prose = "The route of a packet is the list of routers it passes on its way, and each of "
                              "them answers a probe whose time to live runs out there. ";
    for (int i = 0; page.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        page += "<p>" + prose + "<a href=\"/article" + n + ".html\">see part " + n + "</a> " + prose + prose
            + "</p>\n";
        if (i % 8 == 0)
            page += "<img src=\"/figure" + n + ".png\" alt=\"figure " + n + "\" width=\"320\" height=\"200\">\n";
        if (i % 20 == 0)
            page += "<h2>Section " + n + "</h2>\n";
    }
    page += "</div>\n</body></html>\n";
    return page;
}

// The times are milliseconds from the moment the run is started.
struct Figures {
    double analysisMs = 0;
    double deliveryLagMs = 0;
    double maxLoopGapMs = 0;
    int lines = 0;
    double reportMB = 0;
};

Figures analyseOnce(const std::string &url, const QString &settings)
{
    TUmbParserOptions o;
    o.settingsFile = settings;
    o.mainWindow = false;
    o.previewFactory = [](QWidget *parent) { return new NoPreview(parent); };
    TUmbParser w(o);
    w.resize(1200, 800);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
    w.CFL002Click(); // every filter on
    w.URLEdit->setText(QString::fromStdString(url));

    QElapsedTimer clock;
    qint64 analysisEnd = -1;
    qint64 lastTick = -1;
    qint64 maxLoopGap = 0;
    QTimer ticker;
    ticker.setInterval(5);
    // Each tick records the gap since the previous one. Ticks at 100 ms and 140 ms give a gap of
    // 40 ms, and the largest gap is kept.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (lastTick >= 0)
            maxLoopGap = std::max(maxLoopGap, now - lastTick);
        lastTick = now;
        // The end of the analysis is only seen at a tick, so analysisEnd can be late by up to one
        // tick's delay.
        if (analysisEnd < 0 && !w.analysisRunning())
            analysisEnd = now;
    });
    QEventLoop loop;
    qint64 reportIn = -1;
    // finishRun emits this once the feed has delivered the run's last queued action, so reportIn
    // marks the moment the whole report is in the window.
    QObject::connect(&w, &TUmbParser::analysisFinished, &loop, [&] {
        reportIn = clock.elapsed();
        loop.quit();
    });
    clock.start();
    ticker.start();
    // Starts the run and returns at once. The local loop then handles the feed until
    // analysisFinished quits it.
    w.SB001Click();
    loop.exec();
    ticker.stop();
    if (analysisEnd < 0)
        analysisEnd = reportIn; // the feed kept up: the report was in as the analysis ended

    Figures f;
    f.analysisMs = static_cast<double>(analysisEnd);
    f.deliveryLagMs = static_cast<double>(std::max<qint64>(0, reportIn - analysisEnd));
    f.maxLoopGapMs = static_cast<double>(maxLoopGap);
    // Counts blocks as the document holds them, so an empty last block counts too, unlike the
    // window's own total-lines figure.
    f.lines = w.ParsInfo->document()->blockCount();
    // Characters divided by 1 << 20 (1,048,576) give millions of characters.
    f.reportMB = static_cast<double>(w.ParsInfo->document()->characterCount()) / (1 << 20);
    return f;
}

void BM_ReportDelivery1MB(benchmark::State &state)
{
    // Arg 0 is dense markup and Arg 1 is an article, each about 1 MiB.
    const std::string page = state.range(0) == 0 ? generatedPage(1u << 20) : articlePage(1u << 20);
    state.SetLabel(state.range(0) == 0 ? "dense markup" : "article");
    test::TestHttpServer server([&page](const test::HttpRequest &) {
        test::HttpReply r;
        r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        r.body = page;
        return r;
    });
    // One temporary directory serves all iterations, so every run's window uses the same settings
    // file.
    QTemporaryDir dir;
    Figures worst;
    for (auto _ : state) {
        const Figures f = analyseOnce(server.url("/generated.html"), dir.filePath(QStringLiteral("UmbParser.ini")));
        // The manual time is the analysis plus the delivery lag. For example, 800 ms and 120 ms
        // give 0.92 s.
        state.SetIterationTime((f.analysisMs + f.deliveryLagMs) / 1000.0);
        worst.analysisMs = std::max(worst.analysisMs, f.analysisMs);
        worst.deliveryLagMs = std::max(worst.deliveryLagMs, f.deliveryLagMs);
        worst.maxLoopGapMs = std::max(worst.maxLoopGapMs, f.maxLoopGapMs);
        // The line count and size come from the last iteration, not the largest.
        worst.lines = f.lines;
        worst.reportMB = f.reportMB;
    }
    state.counters["page_bytes"] = static_cast<double>(page.size());
    state.counters["report_lines"] = worst.lines;
    state.counters["report_MChars"] = worst.reportMB;
    state.counters["worst_analysis_ms"] = worst.analysisMs;
    state.counters["worst_report_in_after_end_ms"] = worst.deliveryLagMs;
    state.counters["worst_event_loop_gap_ms"] = worst.maxLoopGapMs;
}
// Five iterations for each page kind, timed by SetIterationTime instead of the benchmark's own
// clock.
BENCHMARK(BM_ReportDelivery1MB)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the caller chose another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The screen size and the web engine preparation are both set up before the QApplication is
    // built.
    test::useOffscreenScreen(QSize(1600, 1000));
    prepareWebEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
