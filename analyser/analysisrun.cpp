/*
 * Runs one page analysis from the typed address to the finished report and passes every visible
 * change to an AnalysisReceiver. run() trims and completes the address, checks it, then parses the
 * page with an ElementReportWriter. The writer's report operations go into a BatchingSink, which
 * hands them to the receiver in batches, and its status and caption texts go to the receiver
 * directly. start() runs the same run() on one worker thread at a time, guarded by m_running, and
 * m_cancel lets the parser stop early.
 */
#include "analysisrun.h"

#include "elementreportwriter.h"

#include <algorithm>
#include <cctype>

namespace umb {

namespace {

// Strips leading and trailing whitespace as judged by std::isspace; inner blanks are kept.
std::string trimmed(const std::string &text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The reverse search stops at begin, so an all-blank text gives begin == end and an empty
    // result instead of crossing over.
    const auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

// Collects the report operations and hands them to the receiver in
// batches: when enough has piled up, or enough time has passed.
class BatchingSink : public StyledTextSink {
public:
    // m_last starts at construction, so the first time-based flush comes at least one interval
    // after the sink is made.
    BatchingSink(AnalysisReceiver &receiver, std::chrono::milliseconds interval)
        : m_receiver(receiver)
        , m_interval(interval)
        , m_last(std::chrono::steady_clock::now())
    {
    }

    void setColor(Rgb color) override { m_batch.setColor(color); }
    void setBold(bool bold) override { m_batch.setBold(bold); }
    void setFontFace(std::string_view face) override { m_batch.setFontFace(face); }
    void appendPiece(std::string_view piece) override
    {
        m_batch.appendPiece(piece);
        maybeFlush();
    }
    void addLine(std::string_view piece) override
    {
        m_batch.addLine(piece);
        maybeFlush();
    }
    void clear() override { m_batch.clear(); }

    // An empty batch is not sent, but the batch is reset and the timer restarted either way, so
    // the next interval counts from this call.
    void flush()
    {
        if (!m_batch.empty())
            m_receiver.appendReport(m_batch);
        m_batch.reset();
        m_last = std::chrono::steady_clock::now();
    }

private:
    void maybeFlush()
    {
        // Only every 64th operation reads the clock and the byte count; the batch size is at least
        // 1 here because each caller has just added to it.
        if (m_batch.size() % 64 != 0)
            return;
        // 4u << 20 is 4 MiB of text: a batch that large is handed over even before the interval
        // has passed.
        if (m_batch.textBytes() > (4u << 20) || std::chrono::steady_clock::now() - m_last >= m_interval)
            flush();
    }

    AnalysisReceiver &m_receiver;
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last;
    ReportBatch m_batch;
};

} // namespace

AnalysisRun::AnalysisRun(AnalysisReceiver &receiver, const FilterList &filters, ParserLimits limits,
                         CheckUrlOptions check)
    : m_receiver(receiver)
    , m_filters(filters)
    , m_limits(std::move(limits))
    , m_check(check)
{
}

AnalysisRun::~AnalysisRun()
{
    // Cancelling first lets a running parse return soon, so the join in wait() does not sit
    // through a whole page.
    cancel();
    wait();
}

void AnalysisRun::wait()
{
    // Holding m_threadMutex keeps start() from replacing m_thread while it is being joined.
    std::lock_guard lock(m_threadMutex);
    if (m_thread.joinable())
        m_thread.join();
}

bool AnalysisRun::start(const AnalysisRequest &request)
{
    std::lock_guard lock(m_threadMutex);
    // exchange returns the old value: true means a run is still going, so nothing is started and
    // m_running stays set.
    if (m_running.exchange(true))
        return false;
    // A finished worker is still joinable and must be joined before m_thread is assigned, since
    // assigning to a joinable std::thread terminates the program.
    if (m_thread.joinable())
        m_thread.join();
    m_cancel.store(false);
    // The request is captured by copy, so the caller's object may go away once start() returns;
    // m_running is cleared only after run() has made its last receiver call.
    m_thread = std::thread([this, request] {
        run(request);
        m_running.store(false);
    });
    return true;
}

AnalysisOutcome AnalysisRun::run(const AnalysisRequest &request)
{
    BatchingSink sink(m_receiver, batchInterval);
    ElementReportWriter writer(sink, m_filters);
    writer.onStatusText = [this](const std::string &text) { m_receiver.setStatusText(text); };
    writer.onBusyCaption = [this](const std::string &text) { m_receiver.setBusyCaption(text); };

    // The preview gets the trimmed text; completion then works on that same text.
    const std::string typed = trimmed(request.addressText);
    if (request.previewIdle)
        m_receiver.navigatePreview(typed);
    writer.resetCounters();
    sink.clear();
    // A secure address is kept as typed: completing it with "http://" would
    // make every secure page fail the check.
    const std::string address = completeAddress(typed);
    if (address != request.addressText)
        m_receiver.setAddressText(address);
    // On a failed check the busy indicator is never shown and no parse runs; the receiver still
    // gets analysisFinished(false).
    if (!CheckURL(address, m_check)) {
        m_receiver.setAddressText("Page not found ...");
        sink.flush();
        m_receiver.analysisFinished(false);
        return AnalysisOutcome::PageNotFound;
    }
    m_receiver.setBusyVisible(true);
    sink.clear();
    sink.flush();
    m_receiver.showReport();
    // Parse polls m_cancel; a cancelled parse still reaches the flush and analysisFinished(true)
    // below, and only the returned flag tells Done from Failed.
    const bool walked = PageParser(m_limits).Parse(address, writer, &m_cancel);
    sink.flush();
    m_receiver.setBusyVisible(false);
    m_receiver.analysisFinished(true);
    return walked ? AnalysisOutcome::Done : AnalysisOutcome::Failed;
}

} // namespace umb
