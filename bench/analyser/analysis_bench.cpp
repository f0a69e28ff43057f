// The analysis of a generated 10 MB page rich in anchors, images, scripts and
// meta tags, all filters on: the whole analysis (decode, bound, tree, walk,
// every writer into a styled report) against gumbo alone on the same bytes.
//
//   analyser_analysis_bench --write-page=FILE   writes the page for the Python peer
#include "elementreportwriter.h"
#include "pageparser.h"
#include "styleddocument.h"
#include "testhttpserver.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Appends one item block after another until the size reaches `bytes`, so the last block
// overshoots a little. Every item has a heading, two anchors, an image and an itemprop meta. Items
// 0, 4, 8… add an inline script and items 2, 6, 10… add an external one. Every 16th item adds
// font, br and hr, and every 64th adds a form and a comment.
std::string generatedPage(size_t bytes)
{
    std::string page = "<!DOCTYPE html><html lang=\"en\"><head><title>Generated page</title>\n"
                       "<meta charset=\"utf-8\">\n";
    // Fifty named meta tags in the head, ahead of the body's per-item metas.
    for (int i = 0; i < 50; ++i)
        page += "<meta name=\"keyword" + std::to_string(i) + "\" content=\"value " + std::to_string(i) + "\">\n";
    page += "</head><body bgcolor=\"#ffffff\" link=\"blue\">\n";
    for (size_t n = 0; page.size() < bytes; ++n) {
        const std::string i = std::to_string(n);
        page += "<div class=\"item\" id=\"i" + i + "\"><h2>Item " + i + "</h2>\n<p>Text about item " + i
            + " with <a href=\"/items/" + i + ".html?ref=list#top\" rel=\"next\" title=\"Item " + i + "\">a link</a> and "
            + "<a href=\"https://example.org/files/doc" + i + ".pdf\" target=\"_blank\">a document</a>.</p>\n"
            + "<img src=\"/img/" + i + ".png\" alt=\"Picture " + i + "\" width=\"64\" height=\"48\" hspace=\"2\">\n"
            + "<meta itemprop=\"position\" content=\"" + i + "\">\n";
        if (n % 4 == 0)
            page += "<script>var item" + i + " = {id: " + i + ", ok: 1 < 2 && 3 > 2};</script>\n";
        if (n % 4 == 2)
            page += "<script src=\"/js/item" + i + ".js\" language=\"javascript\"></script>\n";
        if (n % 16 == 0)
            page += "<font color=\"#336699\" face=\"Verdana\">styled " + i + "</font><br><hr width=\"80%\">\n";
        if (n % 64 == 0)
            page += "<form action=\"/search\" method=\"get\"><input name=\"q\"></form><!-- block " + i + " -->\n";
        page += "</div>\n";
    }
    return page + "</body></html>\n";
}

const std::string &page()
{
    // 10u << 20 is 10,485,760 bytes. The function-local static is built on the first call only,
    // and every later call returns the same string.
    static const std::string p = generatedPage(10u << 20);
    return p;
}

// The floor: gumbo's tree from the raw bytes, with no decoding, bounding, walk or report.
void BM_GumboAlone(benchmark::State &state)
{
    const std::string &html = page();
    for (auto _ : state) {
        // Each iteration parses and then frees the whole tree, so both are inside the timed loop.
        GumboOutput *out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
        benchmark::DoNotOptimize(out->root);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
    // Bytes of one page times iterations gives the throughput column, comparable across all
    // benchmarks here because all use the same page.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
// MinTime(3) keeps each benchmark running for at least three seconds of iterations.
BENCHMARK(BM_GumboAlone)->Unit(benchmark::kMillisecond)->MinTime(3);

// Counts what it is given and keeps nothing: the engine and writers alone.
class CountingSink : public umb::StyledTextSink {
public:
    void setColor(umb::Rgb) override {}
    void setBold(bool) override {}
    void setFontFace(std::string_view) override {}
    // Only text pieces are counted. Colour, boldness and font face are dropped, so bytes ends as
    // the length of the report's text.
    void appendPiece(std::string_view piece) override { bytes += piece.size(); }
    void addLine(std::string_view piece) override { bytes += piece.size(); }
    void clear() override {}
    size_t bytes = 0;
};

void BM_AnalysisToCountingSink(benchmark::State &state)
{
    umb::FilterList filters;
    filters.setAll(true);
    for (auto _ : state) {
        // A fresh sink and writer each iteration, so no report state carries over between
        // iterations.
        CountingSink sink;
        umb::ElementReportWriter writer(sink, filters);
        umb::LoadedPage loaded;
        loaded.url = "http://bench.example/page.html";
        loaded.contentType = "text/html; charset=utf-8";
        // Copies the whole page each iteration. The copy is timed and is then moved into the
        // parser.
        loaded.body = page();
        umb::PageParser().parseLoaded(std::move(loaded), writer);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_AnalysisToCountingSink)->Unit(benchmark::kMillisecond)->MinTime(3);

// Shared by the whole-analysis benchmark. withReportText also flattens the styled report to plain
// text inside the timed loop.
void analyse(benchmark::State &state, bool withReportText)
{
    umb::FilterList filters;
    filters.setAll(true);
    size_t lines = 0;
    for (auto _ : state) {
        umb::StyledDocument report;
        umb::ElementReportWriter writer(report, filters);
        umb::LoadedPage loaded;
        loaded.url = "http://bench.example/page.html";
        loaded.contentType = "text/html; charset=utf-8";
        loaded.body = page();
        umb::PageParser().parseLoaded(std::move(loaded), writer);
        if (withReportText)
            benchmark::DoNotOptimize(report.plainText());
        // Every iteration parses the same page, so the count from the last one stands for all of
        // them.
        lines = report.paragraphs().size();
    }
    state.counters["report_lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}

void BM_WholeAnalysis(benchmark::State &state)
{
    analyse(state, false);
}
BENCHMARK(BM_WholeAnalysis)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same with the page loaded from a server on loopback.
void BM_WholeAnalysisOverLoopback(benchmark::State &state)
{
    // The server starts once, outside the timed loop, and answers every request with the page.
    umb::test::TestHttpServer server([](const umb::test::HttpRequest &) {
        umb::test::HttpReply r;
        r.body = page();
        return r;
    });
    umb::FilterList filters;
    filters.setAll(true);
    for (auto _ : state) {
        umb::StyledDocument report;
        umb::ElementReportWriter writer(report, filters);
        // The fetch from loopback is inside the timed loop. A failed parse marks the benchmark as
        // errored instead of reporting a time.
        if (!umb::PageParser().Parse(server.url("/page.html"), writer))
            state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_WholeAnalysisOverLoopback)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    // Runs before benchmark::Initialize. The first of these two options found ends the process
    // without running any benchmark.
    for (int i = 1; i < argc; ++i) {
        // gumbo alone on a page file, as a process from start to exit: the
        // floor the whole tagsifter --analyse is compared with.
        if (std::strncmp(argv[i], "--gumbo-parse=", 14) == 0) {
            // argv[i] + 14 skips the 14-character "--gumbo-parse=" prefix, leaving the file name.
            std::ifstream in(argv[i] + 14, std::ios::binary);
            const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            GumboOutput *out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
            // The exit code is 0 only when gumbo returned a root node.
            const bool ok = out->root != nullptr;
            gumbo_destroy_output(&kGumboDefaultOptions, out);
            return ok ? 0 : 1;
        }
        if (std::strncmp(argv[i], "--write-page=", 13) == 0) {
            // argv[i] + 13 skips the 13-character "--write-page=" prefix. The exit code is 1 if
            // the stream failed to open or write.
            std::ofstream out(argv[i] + 13, std::ios::binary);
            out << page();
            return out ? 0 : 1;
        }
    }
    // Without either option, the arguments go to the benchmark library's own flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
