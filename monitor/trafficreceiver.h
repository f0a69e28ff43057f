#pragma once

#include "styledtextsink.h"

#include <string>

namespace umb {

enum class Direction { Received, Sent };

// What the live traffic monitor changes in its window: the information
// lines, one chart, gauge, rate text, sample list and packet label per
// direction. The monitor keeps the chart's bottom axis range itself and
// hands it over whenever it changes.
class TrafficReceiver {
public:
    virtual ~TrafficReceiver() = default;

    virtual StyledTextSink &infoSink() = 0;
    // Series emptied, left axis minimum and maximum 0 (the window then lets
    // the maximum follow the data).
    virtual void clearChart(Direction direction) = 0;
    virtual void setChartRange(Direction direction, double minimum, double maximum) = 0;
    virtual void addChartPoint(Direction direction, double x, double y) = 0;
    virtual void setGauge(Direction direction, int percent) = 0;
    virtual void setRateText(Direction direction, const std::string &text) = 0;
    virtual void addHistoryLine(Direction direction, const std::string &line) = 0;
    virtual void setPacketText(Direction direction, const std::string &text) = 0;
};

} // namespace umb
