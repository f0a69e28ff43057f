#pragma once

#include "styledtextsink.h"
#include "tracereceiver.h"

#include <string>
#include <vector>

namespace umb {

// The trace window without a window: the log goes to a styled-text sink
// (stdout or an RTF document); graphs and busy look have nothing to show,
// but the counter, axis and address list keep their values as the window's
// would.
class HeadlessTraceReceiver : public TraceReceiver {
public:
    static constexpr Rgb logColor{64, 128, 128};

    explicit HeadlessTraceReceiver(StyledTextSink &log);

    void appendToLog(std::string_view piece) override;
    void setPingBar(int, double) override {}
    void addTimePoint(double, double) override {}
    double tracePointCounter() const override { return m_counter; }
    void setTracePointCounter(double value) override { m_counter = value; }
    double timeAxisMinimum() const override { return m_axisMinimum; }
    double timeAxisMaximum() const override { return m_axisMaximum; }
    void setTimeAxisMinimum(double value) override { m_axisMinimum = value; }
    void setTimeAxisMaximum(double value) override { m_axisMaximum = value; }
    void appendToAddressList(std::string_view line) override { m_addresses.emplace_back(line); }
    void enterBusyState() override {}
    void leaveBusyState() override {}

    const std::vector<std::string> &addresses() const { return m_addresses; }

private:
    StyledTextSink &m_log;
    double m_counter = 0;
    double m_axisMinimum = 0;
    double m_axisMaximum = 60;
    std::vector<std::string> m_addresses;
};

} // namespace umb
