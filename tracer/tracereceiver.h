#pragma once

#include "receiverthread.h"

#include <string_view>

namespace umb {

// What a trace needs of its window. The engine never calls these from its
// worker thread directly: it hands each call to the receiver's thread
// through ReceiverThread::runAndWait, so they run there in order while the
// worker waits. The trace window implements this over its controls, the
// headless mode over stdout, the tests with a recorder.
class TraceReceiver {
public:
    virtual ~TraceReceiver() = default;

    // Log: text colour RGB(64,128,128), the piece appended to the end of the
    // trace log, the log scrolled to the bottom. A line ends only where the
    // piece holds "\r\n".
    virtual void appendToLog(std::string_view piece) = 0;
    // Bar 0, 1 or 2 of the ping bar chart.
    virtual void setPingBar(int bar, double value) = 0;
    // A point of the time graph's line series (empty label, automatic colour).
    virtual void addTimePoint(double x, double y) = 0;
    // The window's TracePointCounter: X of the next time point.
    virtual double tracePointCounter() const = 0;
    virtual void setTracePointCounter(double value) = 0;
    // The time graph's bottom axis.
    virtual double timeAxisMinimum() const = 0;
    virtual double timeAxisMaximum() const = 0;
    virtual void setTimeAxisMinimum(double value) = 0;
    virtual void setTimeAxisMaximum(double value) = 0;
    // One dotted address as a new line of the address list.
    virtual void appendToAddressList(std::string_view line) = 0;
    virtual void enterBusyState() = 0;
    virtual void leaveBusyState() = 0;
};

} // namespace umb
