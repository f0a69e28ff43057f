#include "cpuusage.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace umb {

namespace {

// A counter that went backwards (iowait can, on an idle processor) counts as
// no time rather than wrapping to a huge interval.
std::uint64_t forward(std::uint64_t now, std::uint64_t before)
{
    return now >= before ? now - before : 0;
}

} // namespace

CpuUsage::CpuUsage(std::string statPath)
    : m_path(std::move(statPath))
    , m_last(sample())
    , m_delta(m_last.size())
{
}

std::vector<CpuUsage::Counters> CpuUsage::parse(const std::string &statText)
{
    std::vector<Counters> out;
    std::istringstream in(statText);
    std::string line;
    while (std::getline(in, line)) {
        // "cpuN user nice system idle iowait irq softirq steal guest guest_nice";
        // guest time is already part of user time.
        if (line.size() < 4 || line.compare(0, 3, "cpu") != 0 || !std::isdigit(static_cast<unsigned char>(line[3])))
            continue;
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        std::uint64_t v[8] = {};
        for (std::uint64_t &field : v) {
            if (!(fields >> field))
                break; // older kernels have fewer columns
        }
        Counters c;
        c.idle = v[3] + v[4];
        c.busy = v[0] + v[1] + v[2] + v[5] + v[6] + v[7];
        out.push_back(c);
    }
    return out;
}

std::vector<CpuUsage::Counters> CpuUsage::sample() const
{
    std::ifstream in(m_path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

void CpuUsage::collect()
{
    std::vector<Counters> now = sample();
    if (now.empty())
        return; // unreadable: keep the last interval
    m_delta.assign(now.size(), Delta{});
    for (size_t i = 0; i < now.size(); ++i) {
        // A processor that came online since the last sample has no interval yet.
        if (i >= m_last.size())
            continue;
        m_delta[i].busy = forward(now[i].busy, m_last[i].busy);
        m_delta[i].idle = forward(now[i].idle, m_last[i].idle);
    }
    m_last = std::move(now);
}

int CpuUsage::processorCount() const
{
    return m_delta.empty() ? 1 : static_cast<int>(m_delta.size());
}

double CpuUsage::usage(int index) const
{
    if (index < 0 || index >= processorCount())
        throw std::out_of_range("CPU index out of bounds");
    if (m_delta.empty())
        return 0.0;
    const Delta &d = m_delta[static_cast<size_t>(index)];
    const std::uint64_t total = d.busy + d.idle;
    if (total == 0)
        return 0.0;
    return static_cast<double>(d.busy) / static_cast<double>(total);
}

} // namespace umb
