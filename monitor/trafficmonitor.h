#pragma once

#include "iphelper.h"
#include "trafficreceiver.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace umb {

// The live traffic monitor: the interface list, the information lines of
// the selected interface and one sample of its byte counters per tick.
//
// Interfaces are numbered 1..N by their position in the list, and each
// position maps to the kernel index of its interface: Linux indexes are
// sparse (lo is 1, a veth created later may be 37), so using the number as
// the index would read a different interface or none.
//
// Counters are 64-bit, so a difference needs no wrap-around arithmetic; a
// counter that goes backwards (the interface was replaced) counts as 0.
// The interface table is not fetched before every row query: its content
// was never used, and one query per sample keeps a sample cheap.
class TrafficMonitor {
public:
    using TableReader = std::function<Query<std::vector<IfRow>>()>;
    using RowReader = std::function<bool(int index, IfRow &row)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit TrafficMonitor(TrafficReceiver &receiver, TableReader table = interfaceTable,
                            RowReader row = readInterfaceRow, Clock clock = std::chrono::system_clock::now);

    // Fills the list (one description per interface) and selects item 0.
    const std::vector<std::string> &fillInterfaceList();
    const std::vector<std::string> &interfaceItems() const { return m_items; }
    int interfaceCount() const { return static_cast<int>(m_items.size()); }
    int selectedItem() const { return m_selected; }
    int selectedIndex() const; // kernel index, 0 when nothing is selected

    // Selects interface number n (1-based), writes its information lines
    // and resets baseline, X counters and both charts.
    void ShowInterfaceInfo(int number);
    // Charts of a new run: emptied, left axis 0, one point (0, 0).
    void startRun();
    // One sample: differences since the previous one to every display.
    void SampleTraffic();
    // Re-reads the selected row; false (row unchanged) when that fails.
    bool ReadInterfaceRow();

    void setReceivedOn(bool on) { m_receivedOn = on; }
    void setSendOn(bool on) { m_sendOn = on; }
    bool receivedOn() const { return m_receivedOn; }
    bool sendOn() const { return m_sendOn; }

    const IfRow &ifRow() const { return m_ifRow; }
    double DownloadX() const { return m_downloadX; }
    double UploadX() const { return m_uploadX; }
    double axisMinimum(Direction d) const { return d == Direction::Received ? m_downMin : m_upMin; }
    double axisMaximum(Direction d) const { return d == Direction::Received ? m_downMax : m_upMax; }
    std::uint64_t lastDifference(Direction d) const { return d == Direction::Received ? m_lastDown : m_lastUp; }

    // "N/A" when the row has no physical address.
    static std::string FormatMacAddress(const IfRow &row);

private:
    void ResetTrafficGraphs(Direction direction);

    TrafficReceiver &m_receiver;
    TableReader m_table;
    RowReader m_row;
    Clock m_clock;

    std::vector<std::string> m_items;
    std::vector<int> m_indexes; // kernel index per list position
    int m_selected = -1;
    IfRow m_ifRow;
    std::uint64_t PrevInOctets = 0;
    std::uint64_t PrevOutOctets = 0;
    double m_downloadX = 0;
    double m_uploadX = 0;
    double m_downMin = 0, m_downMax = 60;
    double m_upMin = 0, m_upMax = 60;
    bool m_receivedOn = true;
    bool m_sendOn = true;
    std::uint64_t m_lastDown = 0;
    std::uint64_t m_lastUp = 0;
};

} // namespace umb
