// tagsifter: the HTML page analyser. With arguments it analyses a page
// without a window and prints the report; without, it opens the window.
#include "analysisrun.h"
#include "batchedstdout.h"
#include "elementreportwriter.h"
#include "plaintextsink.h"
#include "rtfwriter.h"
#include "styleddocument.h"
#include "windowmodule.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitNotFound = 2;
constexpr int ExitUsage = 64;

void printHelp(std::FILE *out)
{
    std::fputs("Usage: tagsifter [--analyse URL [--filters SELECTION] [--rtf FILE]]\n"
               "Analyses a web page element by element.\n"
               "\n"
               "  --analyse URL        load URL (\"http://\" is added when no scheme is given)\n"
               "                       and print its report\n"
               "  --filters SELECTION  element blocks to write: \"all\", \"default\" (Body, Font,\n"
               "                       Marcue, Query Info; the default), \"none\", or captions\n"
               "                       separated by commas, of:\n"
               "                       ",
               out);
    const auto &captions = umb::FilterList::captions();
    for (size_t i = 0; i < captions.size(); ++i)
        std::fprintf(out, "%.*s%s", static_cast<int>(captions[i].size()), captions[i].data(),
                     i + 1 < captions.size() ? ", " : "\n");
    std::fputs("  --rtf FILE           write the styled report to FILE as RTF instead\n"
               "  --help               show this text\n"
               "\n"
               "Without arguments the analyser window opens.\n"
               "Exit status: 0 report complete, 1 the page could not be analysed,\n"
               "2 page not found, 64 bad arguments.\n",
               out);
}

// The window's part of an analysis, headless: the report goes to stdout
// (or into a document for RTF), what the window shows in its address field
// goes to stderr.
class HeadlessReceiver : public umb::AnalysisReceiver {
public:
    explicit HeadlessReceiver(umb::StyledTextSink &report, umb::BatchedStdout *out)
        : m_report(report)
        , m_out(out)
    {
    }

    void navigatePreview(const std::string &) override {}
    void setAddressText(const std::string &text) override
    {
        if (text == "Page not found ...")
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    void setBusyVisible(bool) override {}
    void setBusyCaption(const std::string &) override {}
    void setStatusText(const std::string &) override {}
    void showReport() override {}
    void appendReport(const umb::ReportBatch &batch) override
    {
        batch.replay(m_report);
        if (m_out)
            m_out->flushOut();
    }
    void analysisFinished(bool) override {}

private:
    umb::StyledTextSink &m_report;
    umb::BatchedStdout *m_out;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc <= 1)
        return umb::runWindowModule("tagsifter", argc, argv);

    std::string url;
    std::string rtfPath;
    std::string filters = "default";
    bool haveUrl = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printHelp(stdout);
            return ExitDone;
        } else if (arg == "--analyse" && hasValue) {
            url = argv[++i];
            haveUrl = true;
        } else if (arg == "--filters" && hasValue) {
            filters = argv[++i];
        } else if (arg == "--rtf" && hasValue) {
            rtfPath = argv[++i];
        } else {
            std::fprintf(stderr, "tagsifter: %s: %s\n", arg.c_str(),
                         arg.starts_with("--") && !hasValue ? "missing value" : "unknown option");
            printHelp(stderr);
            return ExitUsage;
        }
    }
    if (!haveUrl) {
        std::fputs("tagsifter: --analyse URL is required\n", stderr);
        printHelp(stderr);
        return ExitUsage;
    }
    umb::FilterList filterList;
    std::string error;
    if (!filterList.select(filters, &error)) {
        std::fprintf(stderr, "tagsifter: %s\n", error.c_str());
        return ExitUsage;
    }

    umb::AnalysisOutcome outcome;
    if (rtfPath.empty()) {
        umb::BatchedStdout out(1);
        umb::PlainTextSink text(out.stream() ? out.stream() : stdout);
        HeadlessReceiver receiver(text, &out);
        umb::AnalysisRun run(receiver, filterList);
        outcome = run.run({url, false});
        text.finish();
        out.flushOut();
    } else {
        umb::TextStyle initial;
        initial.color = umb::ElementReportWriter::ReportGrey;
        umb::StyledDocument document(initial);
        HeadlessReceiver receiver(document, nullptr);
        umb::AnalysisRun run(receiver, filterList);
        outcome = run.run({url, false});
        if (outcome != umb::AnalysisOutcome::PageNotFound && !umb::saveRtf(document, rtfPath, &error)) {
            std::fprintf(stderr, "tagsifter: %s: %s\n", rtfPath.c_str(), error.c_str());
            return ExitFailed;
        }
    }
    switch (outcome) {
    case umb::AnalysisOutcome::Done: return ExitDone;
    case umb::AnalysisOutcome::Failed: return ExitFailed;
    case umb::AnalysisOutcome::PageNotFound: return ExitNotFound;
    }
    return ExitFailed;
}
