#include "cpumeter.h"

#include <cfenv>
#include <cmath>

namespace umb {

int CpuMeter::percentOf(double usage)
{
    // nearbyint rounds halves to even in the default rounding mode. The
    // 16-bit wrap is done in floating point: a direct conversion of a value
    // outside the integer range would be undefined.
    const double rounded = std::nearbyint(usage * 100.0);
    if (std::isnan(rounded))
        return 0;
    if (std::isinf(rounded))
        return 100;
    double wrapped = std::fmod(rounded, 65536.0);
    if (wrapped < 0)
        wrapped += 65536.0;
    const auto v = static_cast<std::uint16_t>(wrapped);
    return v > 100 ? 100 : v;
}

CpuMeterReading CpuMeter::tick(CpuUsageSource &source)
{
    source.collect();
    const int n = source.processorCount();
    CpuMeterReading reading;
    for (int i = 0; i < n; ++i) {
        const int v = percentOf(source.usage(i));
        reading.percent = v;
        reading.text = std::to_string(v) + "%";
        reading.above50 = reading.above50 || v > 50;
        reading.above80 = reading.above80 || v > 80;
    }
    return reading;
}

} // namespace umb
