/*
 * Drives the display of one selected network interface. It turns the interface table into a list,
 * shows the chosen row's details, and on each tick turns counter differences into gauge, rate,
 * chart, history and packet updates sent to the TrafficReceiver. The table, row and clock readers
 * are stored function objects, so tests can replace them. ShowInterfaceInfo must run before
 * sampling, since it sets the baseline counters and the chart axes. startRun then seeds the charts
 * with a (0, 0) point, and SampleTraffic advances X and slides the 60-wide axis window.
 */
#include "trafficmonitor.h"

#include "rateformat.h"

#include <cstdio>

namespace umb {

TrafficMonitor::TrafficMonitor(TrafficReceiver &receiver, TableReader table, RowReader row, Clock clock)
    : m_receiver(receiver)
    , m_table(std::move(table))
    , m_row(std::move(row))
    , m_clock(std::move(clock))
{
}

const std::vector<std::string> &TrafficMonitor::fillInterfaceList()
{
    m_items.clear();
    m_indexes.clear();
    const auto table = m_table();
    for (const IfRow &r : table.rows) {
        m_items.push_back(r.description);
        m_indexes.push_back(r.index);
    }
    // Item 0 is selected whenever the list is non-empty, and -1 marks an empty list.
    m_selected = m_items.empty() ? -1 : 0;
    return m_items;
}

int TrafficMonitor::selectedIndex() const
{
    // Maps the list position to its stored kernel index. An out-of-range position gives 0, which
    // stands for no selection.
    return m_selected >= 0 && m_selected < interfaceCount() ? m_indexes[static_cast<std::size_t>(m_selected)] : 0;
}

bool TrafficMonitor::ReadInterfaceRow()
{
    const int index = selectedIndex();
    // Returns false without calling the reader when nothing is selected.
    return index > 0 && m_row(index, m_ifRow);
}

std::string TrafficMonitor::FormatMacAddress(const IfRow &row)
{
    if (row.physAddress.empty())
        return "N/A";
    std::string out;
    char buf[4];
    // Writes at most eight address bytes, each as two upper-case hex digits joined by dashes, for
    // example 02-00-00-AA-BB-CC.
    for (std::size_t i = 0; i < row.physAddress.size() && i < 8; ++i) {
        std::snprintf(buf, sizeof buf, i ? "-%02X" : "%02X", row.physAddress[i]);
        out += buf;
    }
    return out;
}

void TrafficMonitor::ResetTrafficGraphs(Direction d)
{
    m_receiver.clearChart(d);
    // The references pick the axis pair of the given direction, so one body serves both charts.
    double &min = d == Direction::Received ? m_downMin : m_upMin;
    double &max = d == Direction::Received ? m_downMax : m_upMax;
    min = 0;
    // Puts the axis back to a 0..60 window, matching the member defaults.
    max = 60;
    m_receiver.setChartRange(d, min, max);
}

void TrafficMonitor::ShowInterfaceInfo(int number)
{
    // Any number outside 1..count selects nothing (-1).
    m_selected = number >= 1 && number <= interfaceCount() ? number - 1 : -1;
    ReadInterfaceRow();
    StyledTextSink &info = m_receiver.infoSink();
    info.clear();
    info.addLine("Description:\t" + (m_selected >= 0 ? m_items[static_cast<std::size_t>(m_selected)] : std::string()));
    info.addLine("MTU:\t\t" + std::to_string(m_ifRow.mtu));
    info.addLine("Speed:\t\t" + FormatBitRate(m_ifRow.speed));
    info.addLine("MAC Address:\t" + FormatMacAddress(m_ifRow));
    // The current counters become the baseline, so the first sample after a selection shows only
    // traffic since then.
    PrevInOctets = m_ifRow.inOctets;
    PrevOutOctets = m_ifRow.outOctets;
    ResetTrafficGraphs(Direction::Received);
    ResetTrafficGraphs(Direction::Sent);
    m_downloadX = 0;
    m_uploadX = 0;
}

void TrafficMonitor::startRun()
{
    m_downloadX = 0;
    m_uploadX = 0;
    for (Direction d : {Direction::Received, Direction::Sent}) {
        m_receiver.clearChart(d);
        m_receiver.addChartPoint(d, 0, 0);
    }
}

void TrafficMonitor::SampleTraffic()
{
    ReadInterfaceRow();
    const std::uint64_t inNow = m_ifRow.inOctets;
    const std::uint64_t outNow = m_ifRow.outOctets;
    // A counter lower than the baseline gives 0 instead of an unsigned wrap, and an unchanged row
    // also gives 0.
    const std::uint64_t down = inNow >= PrevInOctets ? inNow - PrevInOctets : 0;
    const std::uint64_t up = outNow >= PrevOutOctets ? outNow - PrevOutOctets : 0;
    m_lastDown = down;
    m_lastUp = up;

    // The gauge gets only the low 16 bits, so 65600 shows as 64.
    m_receiver.setGauge(Direction::Received, static_cast<int>(down & 0xFFFF));
    m_receiver.setGauge(Direction::Sent, static_cast<int>(up & 0xFFFF));
    m_receiver.setRateText(Direction::Received, FormatByteRate(down, true));
    m_receiver.setRateText(Direction::Sent, FormatByteRate(up, true));

    // The point is plotted at the current X before X advances, so the first sample after startRun
    // also sits at X 0, next to the seed point.
    if (m_receivedOn)
        m_receiver.addChartPoint(Direction::Received, m_downloadX, static_cast<double>(down));
    if (m_sendOn)
        m_receiver.addChartPoint(Direction::Sent, m_uploadX, static_cast<double>(up));
    if (m_receivedOn)
        m_downloadX += 1;
    if (m_sendOn)
        m_uploadX += 1;
    // Once X passes the window's right edge, the window slides by one per sample. The 61st sample
    // after startRun gives X 61 and an axis of 1..61.
    if (m_downloadX > m_downMax && m_receivedOn) {
        m_downMax += 1;
        m_downMin += 1;
        m_receiver.setChartRange(Direction::Received, m_downMin, m_downMax);
    }
    if (m_uploadX > m_upMax && m_sendOn) {
        m_upMax += 1;
        m_upMin += 1;
        m_receiver.setChartRange(Direction::Sent, m_upMin, m_upMax);
    }
    PrevInOctets = inNow;
    PrevOutOctets = outNow;

    const std::string stamp = sampleTimeStamp(m_clock());
    if (m_receivedOn)
        m_receiver.addHistoryLine(Direction::Received, historyLine(stamp, true, down));
    if (m_sendOn)
        m_receiver.addHistoryLine(Direction::Sent, historyLine(stamp, false, up));
    // The packet texts update even when a direction is switched off.
    m_receiver.setPacketText(Direction::Received, "Unicast Packets Received: " + std::to_string(m_ifRow.inUcastPkts));
    m_receiver.setPacketText(Direction::Sent, "Unicast Packets Send: " + std::to_string(m_ifRow.outUcastPkts));
}

} // namespace umb
