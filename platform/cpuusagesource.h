#pragma once

namespace umb {

// A processor-usage source: what the CPU meter reads once a second.
class CpuUsageSource {
public:
    virtual ~CpuUsageSource() = default;

    // Takes a new sample of every processor's busy and idle counters.
    virtual void collect() = 0;
    // Number of processors, at least 1.
    virtual int processorCount() const = 0;
    // Share of time processor index was busy between the last two samples
    // (1.0 = fully busy; 0 when no time passed). Throws std::out_of_range
    // with "CPU index out of bounds" for an index outside 0..count-1.
    virtual double usage(int index) const = 0;
};

} // namespace umb
