#pragma once

#include "analysisreceiver.h"
#include "checkurl.h"
#include "filterlist.h"
#include "pageparser.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace umb {

enum class AnalysisOutcome {
    PageNotFound, // the address check failed; no parse
    Failed,       // checked, but no document could be walked
    Done,         // the report is complete
};

struct AnalysisRequest {
    std::string addressText;   // the text of URLEdit
    bool previewIdle = false;  // WBB002 still disabled: the preview gets the address too
};

// One analysis from the "Parse Page" command to the finished report: the
// address is completed and checked, the report cleared, the page parsed with
// the element writers and progress lines going to the receiver in batches.
//
// A window drives it without blocking its event loop: start() runs the
// analysis on a worker thread and returns at once; the receiver's calls then
// come from that thread (see AnalysisReceiver). The writers read the filter
// list afresh at every call, so ticking a filter during a run takes effect
// at once. A second start while one runs is refused;
// cancel() stops a run within about a second (also during the load), and
// the destructor cancels and waits.
class AnalysisRun {
public:
    AnalysisRun(AnalysisReceiver &receiver, const FilterList &filters, ParserLimits limits = {},
                CheckUrlOptions check = {});
    ~AnalysisRun();
    AnalysisRun(const AnalysisRun &) = delete;
    AnalysisRun &operator=(const AnalysisRun &) = delete;

    // Runs on the calling thread.
    AnalysisOutcome run(const AnalysisRequest &request);

    // Runs on a worker thread; false (and nothing done) while a run is going.
    bool start(const AnalysisRequest &request);
    bool running() const { return m_running.load(); }
    void cancel() { m_cancel.store(true); }
    void wait();

    // Report operations are handed over at least this often during a run.
    std::chrono::milliseconds batchInterval{50};

private:
    AnalysisReceiver &m_receiver;
    const FilterList &m_filters;
    ParserLimits m_limits;
    CheckUrlOptions m_check;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
    std::mutex m_threadMutex;
    std::thread m_thread;
};

} // namespace umb
