// tagsifter: the HTML page analyser. With arguments it analyses a page
// without a window and prints the report; without, it opens the window.
#include "analysisrun.h"
#include "batchedstdout.h"
#include "elementreportwriter.h"
#include "exitcodes.h"
#include "optionparser.h"
#include "reportoutput.h"
#include "windowmodule.h"

#include <cstdio>
#include <string>

namespace {

// The filter captions come from FilterList::captions(), so the help lists exactly the table that
// --filters is checked against.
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
               "The status line and the line count the window shows go to stderr.\n"
               "Exit status: 0 report complete, 1 the page could not be analysed,\n"
               "2 bad arguments, 3 page not found.\n",
               out);
}

// The window's part of an analysis, headless: the report goes to the
// output, what the window shows in its address field and status line goes
// to stderr.
class HeadlessReceiver : public umb::AnalysisReceiver {
public:
    explicit HeadlessReceiver(umb::ReportOutput &report, umb::BatchedStdout *out)
        : m_report(report)
        , m_out(out)
    {
    }

    void navigatePreview(const std::string &) override {}
    // Only the not-found message is reported; any other address text the window would show is
    // dropped.
    void setAddressText(const std::string &text) override
    {
        if (text == "Page not found ...")
            umb::ReportOutput::status(text);
    }
    void setBusyVisible(bool) override {}
    void setBusyCaption(const std::string &) override {}
    void setStatusText(const std::string &text) override { umb::ReportOutput::status(text); }
    void showReport() override {}
    // Each batch is replayed into the report's sink and stdout is flushed at once, so a text
    // report appears as the analysis goes. With RTF output there is no stream to flush.
    void appendReport(const umb::ReportBatch &batch) override
    {
        batch.replay(m_report.sink());
        if (m_out)
            m_out->flushOut();
    }
    void analysisFinished(bool) override
    {
        // The report is all out before its count.
        if (m_out)
            m_out->flushOut();
        umb::ReportOutput::status("Total lines: " + std::to_string(m_report.lineCount()));
    }

private:
    umb::ReportOutput &m_report;
    umb::BatchedStdout *m_out;
};

} // namespace

int main(int argc, char **argv)
{
    // Any argument at all selects the headless run; with none, the window module takes over.
    if (argc <= 1)
        return umb::runWindowModule("tagsifter", argc, argv);

    bool help = false;
    std::string url;
    std::string rtfPath;
    std::string filters = "default";
    umb::OptionParser parser("tagsifter");
    parser.flag({"--help", "-h"}, help);
    parser.value("--analyse", url, "--analyse needs a URL");
    parser.value("--filters", filters, "--filters needs a selection");
    parser.value("--rtf", rtfPath, "--rtf needs a file name");
    if (!parser.parse(argc, argv))
        return umb::ExitUsage;
    // Help is handled before the check for --analyse, so --help alone succeeds.
    if (help) {
        printHelp(stdout);
        return umb::ExitOk;
    }
    if (!parser.given("--analyse"))
        return parser.refuse("--analyse URL is required");
    umb::FilterList filterList;
    std::string error;
    // An unknown caption ends the run with the message select wrote, such as unknown filter
    // "Tables".
    if (!filterList.select(filters, &error))
        return parser.refuse(error);

    umb::BatchedStdout out(1);
    umb::TextStyle initial;
    initial.color = umb::ElementReportWriter::ReportGrey;
    // The report text starts grey. When the batched stdout has no stream of its own, plain stdout
    // is used.
    umb::ReportOutput output("tagsifter", rtfPath, initial, out.stream() ? out.stream() : stdout);
    // An RTF report goes to its file, so the receiver is given no stdout to flush.
    HeadlessReceiver receiver(output, output.toRtf() ? nullptr : &out);
    umb::AnalysisRun run(receiver, filterList);
    const umb::AnalysisOutcome outcome = run.run({url, false});
    // A missing page exits with its own status before the report output is finished.
    if (outcome == umb::AnalysisOutcome::PageNotFound)
        return umb::ExitNotFound;
    // A failed finish counts as failure even for a complete analysis; otherwise, only Done exits
    // with ExitOk.
    if (!output.finish())
        return umb::ExitFailed;
    out.flushOut();
    return outcome == umb::AnalysisOutcome::Done ? umb::ExitOk : umb::ExitFailed;
}
