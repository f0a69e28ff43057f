#pragma once

#include "cpuusagesource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace umb {

// Processor usage from the kernel's /proc/stat "cpuN" lines. A baseline
// sample is taken on construction, so the first collect() already measures
// an interval.
class CpuUsage : public CpuUsageSource {
public:
    explicit CpuUsage(std::string statPath = "/proc/stat");

    void collect() override;
    int processorCount() const override;
    double usage(int index) const override;

    struct Counters {
        std::uint64_t busy = 0;
        std::uint64_t idle = 0;
    };
    // The per-processor counters of a /proc/stat text, in "cpuN" order
    // (the "cpu" total line is skipped).
    static std::vector<Counters> parse(const std::string &statText);

private:
    struct Delta {
        std::uint64_t busy = 0;
        std::uint64_t idle = 0;
    };

    std::vector<Counters> sample() const;

    std::string m_path;
    std::vector<Counters> m_last;
    std::vector<Delta> m_delta;
};

} // namespace umb
