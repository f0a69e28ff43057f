/*
 * Tests CpuMeter::tick through a source with fixed readings. The cases cover rounding, wrapping
 * and capping of percentages, which processor the label shows, when the lamps light, and a
 * throwing source ending the tick.
 */
#include "cpumeter.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// A source with fixed readings; counts its samples.
class FixedUsage : public umb::CpuUsageSource {
public:
    // reportedCount lets the claimed processor count differ from the stored readings; -1 uses
    // their number.
    explicit FixedUsage(std::vector<double> values, int reportedCount = -1)
        : m_values(std::move(values))
        , m_count(reportedCount < 0 ? static_cast<int>(m_values.size()) : reportedCount)
    {
    }
    void collect() override { ++collected; }
    int processorCount() const override { return m_count; }
    double usage(int index) const override
    {
        // Reading past the stored values throws the out_of_range message the meter passes on.
        if (index < 0 || index >= static_cast<int>(m_values.size()))
            throw std::out_of_range("CPU index out of bounds");
        return m_values[static_cast<size_t>(index)];
    }
    int collected = 0;

private:
    std::vector<double> m_values;
    int m_count;
};

struct MeterCase {
    const char *name;
    std::vector<double> usages;
    umb::CpuMeterReading expected;
};

class CpuMeterTick : public ::testing::TestWithParam<MeterCase> {};

TEST_P(CpuMeterTick, ShowsLastProcessorAndAnyLamp)
{
    FixedUsage source(GetParam().usages);
    EXPECT_EQ(umb::CpuMeter::tick(source), GetParam().expected);
    // Each tick collects exactly one sample.
    EXPECT_EQ(source.collected, 1);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Traces: 0.5625 gives 56.25, rounded to 56; 0.125 gives 12.5, rounded to even 12; 0.375 gives
// 37.5, rounded up to even 38; -0.05 gives -5, which wraps to 65531 and is capped at 100. As a
// double, -1e300 is a multiple of 65536, so it wraps to 0. A lamp lit by any processor stays lit,
// though the label shows the last processor.
INSTANTIATE_TEST_SUITE_P(
    Meter, CpuMeterTick,
    ::testing::Values(
        MeterCase{"Half", {0.5}, {50, "50%", false, false}},
        MeterCase{"FirstLamp", {0.5625}, {56, "56%", true, false}},
        MeterCase{"BothLamps", {0.8125}, {81, "81%", true, true}},
        MeterCase{"EightyIsNotAbove", {0.80}, {80, "80%", true, false}},
        MeterCase{"HalfDownToEven", {0.125}, {12, "12%", false, false}},
        MeterCase{"HalfUpToEven", {0.375}, {38, "38%", false, false}},
        MeterCase{"Idle", {0.0}, {0, "0%", false, false}},
        MeterCase{"Full", {1.0}, {100, "100%", true, true}},
        MeterCase{"AboveFullCapped", {1.7}, {100, "100%", true, true}},
        MeterCase{"NegativeWrapsToFull", {-0.05}, {100, "100%", true, true}},
        // -655.36 x 100 wraps to exactly 0 in 16 bits: shown as 0%.
        MeterCase{"NegativeWrapsToZero", {-655.36}, {0, "0%", false, false}},
        MeterCase{"HugeNegativeNoOverflow", {-1e300}, {0, "0%", false, false}},
        MeterCase{"NotANumber", {kNaN}, {0, "0%", false, false}},
        MeterCase{"Infinite", {kInf}, {100, "100%", true, true}},
        MeterCase{"LastProcessorShown", {0.9, 0.2}, {20, "20%", true, true}},
        MeterCase{"LampFromMiddleProcessor", {0.1, 0.6, 0.3}, {30, "30%", true, false}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CpuMeter, SourceFailureEndsTheTick)
{
    // A source that claims more processors than it can read.
    FixedUsage source({0.5}, 2);
    try {
        // The count of 2 with one stored reading makes the second usage call throw after the first
        // processor was read.
        umb::CpuMeter::tick(source);
        FAIL() << "tick went on past a failing source";
    } catch (const std::out_of_range &e) {
        EXPECT_STREQ(e.what(), "CPU index out of bounds");
    }
}

} // namespace
