/*
 * Tests AnalysisRun against a local HTTP server by comparing the full report text and the exact
 * order of receiver calls, and runs the tagsifter program headless to check its printed report,
 * exit statuses and RTF output. RecordingReceiver plays the window's part: it replays each batch
 * into a StyledDocument and logs the other calls as strings. Expected reports are built by joining
 * fixed line blocks and putting the server's URL in place of "{URL}".
 */
#include "analysisrun.h"
#include "elementreportwriter.h"
#include "styleddocument.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using umb::AnalysisOutcome;
using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;
using Lines = std::vector<std::string>;

namespace {

// A page with a title, a meta item, body colours given as a name and as hex, a link, a font with
// colour and face, and a marquee, so each default report block has something to show.
const char *kGolden = "<html lang=\"en\"><head><title>Golden</title><meta name=\"k\" content=\"v\"></head>"
                      "<body bgcolor=\"navy\" link=\"#00f\"><a href=\"a.html\">A</a>"
                      "<font color=\"#ff0000\" face=\"Arial\">F</font><marquee>M</marquee></body></html>";

// A frameset with ids on the set, the frame and the noframes, so the frame report lines carry
// those ids as prefixes.
const char *kFrames = "<html><head><title>F</title><meta name=\"k\" content=\"v\"></head>"
                      "<frameset rows=\"*\" id=\"set\"><frame id=\"main\" src=\"a.html\" width=\"20\">"
                      "<noframes id=\"nf\">none</noframes></frameset></html>";

HttpReply serve(const HttpRequest &req)
{
    HttpReply r;
    if (req.target == "/golden.html")
        r.body = kGolden;
    else if (req.target == "/frames.html")
        r.body = kFrames;
    else if (req.target == "/slow.html") {
        // The slow page pads the golden page with 10000 blanks and sets stallAfter, so its run is
        // still going when the second start and the cancel arrive.
        r.body = std::string(kGolden) + std::string(10000, ' ');
        r.stallAfter = 100;
    } else {
        // Any other target, such as /missing.html, gets a 404, which makes the address check fail.
        r.status = 404;
        r.reason = "Not Found";
    }
    return r;
}

// The window's side of a run: records the calls and keeps the report.
class RecordingReceiver : public umb::AnalysisReceiver {
public:
    // The report starts in the writer's grey, so runs written before any colour change compare
    // with the report's colours.
    RecordingReceiver()
        : report(initial())
    {
    }
    static umb::TextStyle initial()
    {
        umb::TextStyle s;
        s.color = umb::ElementReportWriter::ReportGrey;
        return s;
    }

    // Receiver calls are logged as short strings so a whole sequence can be compared with one
    // EXPECT_EQ.
    void navigatePreview(const std::string &a) override { calls.push_back("navigate " + a); }
    void setAddressText(const std::string &t) override { calls.push_back("address " + t); }
    void setBusyVisible(bool v) override { calls.push_back(v ? "busy on" : "busy off"); }
    void setBusyCaption(const std::string &c) override { calls.push_back("caption " + c); }
    // Status texts are left out of the log, so the call sequences checked below do not depend on
    // the progress messages.
    void setStatusText(const std::string &) override {}
    void showReport() override { calls.push_back("show report"); }
    void appendReport(const umb::ReportBatch &batch) override
    {
        // Counts the handovers, so a test can check that batching delivered at least once.
        ++batches;
        batch.replay(report);
    }
    void analysisFinished(bool found) override
    {
        // This call can come from the worker thread; the lock pairs it with waitFinished, which is
        // woken through the condition variable.
        std::lock_guard lock(mutex);
        calls.push_back(found ? "finished found" : "finished not found");
        finished = true;
        done.notify_all();
    }

    bool waitFinished(std::chrono::seconds limit)
    {
        std::unique_lock lock(mutex);
        // The predicate guards against both a missed and a spurious wakeup; false means the limit
        // passed before any run finished.
        return done.wait_for(lock, limit, [this] { return finished; });
    }

    // The report with the elapsed time blanked out.
    Lines lines() const
    {
        Lines out = report.lines();
        // Only the line starting "Process Time: " is replaced, because the elapsed time differs
        // from run to run.
        for (std::string &l : out)
            if (l.rfind("Process Time: ", 0) == 0)
                l = "Process Time: <elapsed>";
        return out;
    }

    Lines calls;
    umb::StyledDocument report;
    int batches = 0;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

// Progress lines that every parse writes before the page-specific blocks, whatever filters are
// set.
const Lines kProgressHead = {"", "START PARSING URL: {URL}", "", "Getting CoCreate Instance:\t\tOK",
                             "Getting Set Client Site:\t\tOK", "Getting Ambient Property Change:\tOK",
                             "Getting iConnection Point Container:\tOK", "Getting Connection Point Advise:\tOK"};
// The load steps end in a blank line that separates them from the next block.
const Lines kLoadSteps = {"Create URL Moniker Ex:\t\tOK", "Create Async Bind Ctx:\t\tOK",
                          "Loading As Ipersist Moniker:\t\tOK", "Loading From Moniker:\t\tOK", ""};
// The closing lines, with the elapsed time already blanked as in lines().
const Lines kTail = {"", "PARSE COMPLETE", "", "", "Done", "Process Time: <elapsed>"};

// Joins the blocks in order and replaces the first "{URL}" (5 characters) in each line with url.
Lines join(std::initializer_list<Lines> parts, const std::string &url)
{
    Lines out;
    for (const Lines &p : parts)
        for (std::string l : p) {
            if (const size_t at = l.find("{URL}"); at != std::string::npos)
                l.replace(at, 5, url);
            out.push_back(l);
        }
    return out;
}

class AnalysisRunTest : public ::testing::Test {
protected:
    // Every test gets a fresh server, an empty filter list and a fresh receiver.
    AnalysisRunTest()
        : server(serve)
    {
    }
    TestHttpServer server;
    umb::FilterList filters;
    RecordingReceiver receiver;
};

// With the default filters the golden page gives the query info, body attributes, page body, font
// and marquee blocks between the fixed head and tail.
TEST_F(AnalysisRunTest, DefaultFiltersReportToTheLine)
{
    filters.setDefault();
    umb::AnalysisRun run(receiver, filters);
    const std::string url = server.url("/golden.html");
    EXPECT_EQ(run.run({url, false}), AnalysisOutcome::Done);
    const Lines expected = join(
        {kProgressHead,
         {"", "QUERY INFO:", "", "Mime Type:\ttext/html", "Disposition:\t-", ""},
         kLoadSteps,
         {"", "BODY ATTRIBUTES:", "", "Background:\t\tNone", "Background Properties:\tNone",
          "Background Color: \t\t#000080", "", "Link Color:\t\t#0000ff", "Visited Link Color:\t\tNone",
          "Active Link Color:\t\tNone", "", "PAGE BODY:", "",
          "<a href=\"a.html\">A</a><font color=\"#ff0000\" face=\"Arial\">F</font><marquee>M</marquee>", "", "",
          "FONT ATTRIBUTES:", "Original color - Aa, Bb, Cc ... ", "", "Color:\t#ff0000", "Size:\tNone",
          "Name:\tArial", "", "F", "", "Direction: left", "Behavior: scroll", "Outer HTML:", "<marquee>M</marquee>"},
         kTail},
        url);
    EXPECT_EQ(receiver.lines(), expected);
    // The busy indicator goes on before the report is shown and off only after both captions; no
    // "address" entry appears because the URL is already complete.
    EXPECT_EQ(receiver.calls, (Lines{"busy on", "show report", "caption Parsing ...", "caption Complete ...", "busy off",
                                     "finished found"}));
    // The page's face stays in force: the progress lines after the font block are in Arial.
    EXPECT_EQ(receiver.report.paragraphs()[receiver.report.paragraphs().size() - 2].runs.front().style.face, "Arial");
}

// An empty filter list still reports the progress and frame lines.
TEST_F(AnalysisRunTest, NoFilterLeavesProgressAndFrameLines)
{
    umb::AnalysisRun run(receiver, filters);
    const std::string url = server.url("/frames.html");
    ASSERT_EQ(run.run({url, false}), AnalysisOutcome::Done);
    const Lines expected = join({kProgressHead, kLoadSteps,
                                 {"", "setFRAME SET:", "", " - Name:\t\t", " - Rows:\t\t*", " - Columns:\t", "",
                                  "mainPARSER FRAME:", "", " - Offset Height:\t0", " - Offset Width:\t20",
                                  " - Offset Left:\t0", " - Offset Top:\t0", "", "nf - NO Frame", ""},
                                 kTail},
                                url);
    EXPECT_EQ(receiver.lines(), expected);
}

TEST_F(AnalysisRunTest, ErrorAndPropertiesChangeNothing)
{
    umb::AnalysisRun run(receiver, filters);
    ASSERT_EQ(run.run({server.url("/frames.html"), false}), AnalysisOutcome::Done);
    RecordingReceiver second;
    umb::FilterList some;
    // Selecting only Error and Properties must give exactly the report of an empty list on this
    // page; the null second argument passes no out-parameter.
    ASSERT_TRUE(some.select("Error,Properties", nullptr));
    umb::AnalysisRun again(second, some);
    ASSERT_EQ(again.run({server.url("/frames.html"), false}), AnalysisOutcome::Done);
    EXPECT_EQ(second.lines(), receiver.lines());
}

TEST_F(AnalysisRunTest, AddressIsCompletedAndPreviewNavigated)
{
    // The leading and trailing blanks and the missing scheme exercise both the trimming and the
    // completion.
    const std::string typed = "  127.0.0.1:" + std::to_string(server.port()) + "/golden.html ";
    umb::AnalysisRun run(receiver, filters);
    ASSERT_EQ(run.run({typed, true}), AnalysisOutcome::Done);
    ASSERT_GE(receiver.calls.size(), 2u);
    // The preview gets the trimmed but uncompleted text, and the address field then gets the
    // completed URL.
    EXPECT_EQ(receiver.calls[0], "navigate 127.0.0.1:" + std::to_string(server.port()) + "/golden.html");
    EXPECT_EQ(receiver.calls[1], "address " + server.url("/golden.html"));
}

// Even with every filter on, a failed check writes nothing to the report and skips the busy and
// show calls.
TEST_F(AnalysisRunTest, PageNotFoundLeavesTheReportEmpty)
{
    filters.setAll(true);
    umb::AnalysisRun run(receiver, filters);
    EXPECT_EQ(run.run({server.url("/missing.html"), false}), AnalysisOutcome::PageNotFound);
    EXPECT_TRUE(receiver.report.lines().empty());
    EXPECT_EQ(receiver.calls, (Lines{"address Page not found ...", "finished not found"}));
}

TEST_F(AnalysisRunTest, WorkerRunDoesNotBlockAndRefusesASecondStart)
{
    filters.setAll(true);
    umb::AnalysisRun run(receiver, filters);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.start({server.url("/golden.html"), false}));
    // start() only launches the thread, so it returns well within 500 ms while the parse goes on.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    ASSERT_TRUE(receiver.waitFinished(30s));
    // waitFinished only says analysisFinished ran; wait() joins the thread, after which running()
    // must be false.
    run.wait();
    EXPECT_FALSE(run.running());
    EXPECT_GE(receiver.batches, 1);
    EXPECT_EQ(receiver.lines().back(), "Process Time: <elapsed>");

    RecordingReceiver slowReceiver;
    umb::AnalysisRun slow(slowReceiver, filters);
    ASSERT_TRUE(slow.start({server.url("/slow.html"), false}));
    // The slow run is still going, so this start is refused and leaves it untouched.
    EXPECT_FALSE(slow.start({server.url("/golden.html"), false}));
    slow.cancel();
    ASSERT_TRUE(slowReceiver.waitFinished(10s));
    slow.wait();
    // A cancelled run still ends with exactly one "finished found", since run() reports the found
    // page after Parse returns.
    EXPECT_EQ(std::count(slowReceiver.calls.begin(), slowReceiver.calls.end(), "finished found"), 1);
}

// ---- the tagsifter program, headless ----

struct Program {
    int status;
    std::string out;
};

Program runTagsifter(const std::string &args)
{
    // stderr goes to /dev/null so that out holds only the report the program prints on stdout.
    const std::string command = std::string(TAGSIFTER_PATH) + " " + args + " 2>/dev/null";
    Program result{-1, {}};
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        result.out.append(buf, n);
    const int raw = ::pclose(pipe);
    // A status of -1 means popen failed or the program did not exit normally, such as when killed
    // by a signal.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// The headless program's stdout must match, line for line, the report the in-process run builds
// for the same page.
TEST_F(AnalysisRunTest, ProgramPrintsTheWindowsReport)
{
    filters.setDefault();
    umb::AnalysisRun run(receiver, filters);
    ASSERT_EQ(run.run({server.url("/golden.html"), false}), AnalysisOutcome::Done);
    Program p = runTagsifter("--analyse " + server.url("/golden.html"));
    EXPECT_EQ(p.status, 0);
    // Same text as the report, elapsed time aside.
    Lines printed;
    for (size_t start = 0; start < p.out.size();) {
        const size_t nl = p.out.find('\n', start);
        // Every printed line must end in '\n'; a last line without one fails the test.
        ASSERT_NE(nl, std::string::npos);
        printed.push_back(p.out.substr(start, nl - start));
        start = nl + 1;
    }
    for (std::string &l : printed)
        if (l.rfind("Process Time: ", 0) == 0)
            l = "Process Time: <elapsed>";
    EXPECT_EQ(printed, receiver.lines());
}

struct ExitCase {
    const char *name;
    std::string args;
    int status;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProgramExit : public AnalysisRunTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ProgramExit, Status)
{
    std::string args = GetParam().args;
    // "{ROOT}" (6 characters) is replaced by the server's base URL, so the cases can be written
    // before the server's port is known.
    if (const size_t at = args.find("{ROOT}"); at != std::string::npos)
        args.replace(at, 6, server.url(""));
    EXPECT_EQ(runTagsifter(args).status, GetParam().status);
}

// Exit statuses by case: 0 for a done run and for --help, 3 for an address that fails the check, 2
// for an unknown filter, a missing address or a missing option value.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramExit,
                         ::testing::Values(ExitCase{"done", "--analyse {ROOT}/golden.html --filters all", 0},
                                           ExitCase{"notFound", "--analyse {ROOT}/missing.html", 3},
                                           ExitCase{"badFilter", "--analyse {ROOT}/golden.html --filters Bogus", 2},
                                           ExitCase{"noUrl", "--filters all", 2},
                                           ExitCase{"missingValue", "--analyse", 2},
                                           ExitCase{"help", "--help", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnalysisRunTest, ProgramWritesRtf)
{
    // The process id in the file name keeps concurrently running test processes from sharing a
    // file.
    const std::string path = ::testing::TempDir() + "tagsifter_report_" + std::to_string(::getpid()) + ".rtf";
    const Program p = runTagsifter("--analyse " + server.url("/golden.html") + " --rtf " + path);
    EXPECT_EQ(p.status, 0);
    // With --rtf the report goes to the file only, so stdout stays empty.
    EXPECT_TRUE(p.out.empty());
    std::ifstream in(path);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    // rfind at position 0 only matches a prefix, so this checks that the file begins with the RTF
    // header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("Arial"), std::string::npos);
    EXPECT_NE(rtf.find("BODY ATTRIBUTES:"), std::string::npos);
}

} // namespace
