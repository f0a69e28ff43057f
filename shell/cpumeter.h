#pragma once

#include "cpuusagesource.h"

#include <cstdint>
#include <string>

namespace umb {

// What one tick of the CPU meter shows: the label and bar end on the last
// processor's value, each lamp is lit if any processor passed its threshold.
struct CpuMeterReading {
    int percent = 0;        // 0..100, for the bar
    std::string text;       // "N%", for the label
    bool above50 = false;   // first lamp
    bool above80 = false;   // second lamp
    friend bool operator==(const CpuMeterReading &, const CpuMeterReading &) = default;
};

class CpuMeter {
public:
    // A usage share as the meter shows it: x 100, rounded half to even, taken
    // as an unsigned 16-bit number (so a negative reading wraps to a large
    // value), capped at 100.
    static int percentOf(double usage);

    // Collects a sample and reads every processor. Throws what the source
    // throws (std::out_of_range "CPU index out of bounds").
    static CpuMeterReading tick(CpuUsageSource &source);
};

} // namespace umb
