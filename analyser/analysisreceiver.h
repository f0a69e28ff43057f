#pragma once

#include "reportbatch.h"

#include <string>

namespace umb {

// What an analysis needs of its window (TUmbParser). The calls come in
// order from the thread that runs the analysis: AnalysisRun::run calls them
// on the caller's thread, AnalysisRun::start on its worker thread, where a
// Qt window queues each to its own thread (a queued invocation keeps the
// order). The headless mode implements this over stdout and stderr.
class AnalysisReceiver {
public:
    virtual ~AnalysisReceiver() = default;

    // The preview browser WB goes to this address (first start only).
    virtual void navigatePreview(const std::string &address) = 0;
    // URLEdit shows this text: the completed address, or "Page not found ...".
    virtual void setAddressText(const std::string &text) = 0;
    // PIP001 and ProcessLabel shown or hidden.
    virtual void setBusyVisible(bool visible) = 0;
    // ProcessLabel's caption: "Parsing ..." or "Complete ...".
    virtual void setBusyCaption(const std::string &caption) = 0;
    // StatusEdit's one-line status.
    virtual void setStatusText(const std::string &text) = 0;
    // Page 0 of PageControl shown and the focus moved to the report.
    virtual void showReport() = 0;
    // Report operations to apply to ParsInfo, in order. Keep them off the
    // undo stack.
    virtual void appendReport(const ReportBatch &batch) = 0;
    // The run is over: set TotalLinesLabel from the report, restore the cursor.
    virtual void analysisFinished(bool pageFound) = 0;
};

} // namespace umb
