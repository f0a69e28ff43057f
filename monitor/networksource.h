#pragma once

#include "iphelper.h"
#include "snmpstats.h"

#include <optional>

namespace umb {

// What the network report reads from the system. The report writes through
// this so the tests can hand it rows and failures of their choosing.
class NetworkSource {
public:
    virtual ~NetworkSource() = default;

    virtual Query<std::vector<AdapterInfo>> adapters() = 0;
    virtual Query<std::vector<IfRow>> interfaceTable() = 0;
    virtual Query<NetworkParams> networkParams() = 0;
    virtual Query<std::vector<ArpRow>> arpTable() = 0;
    virtual Query<std::vector<SocketRow>> tcpTable() = 0;
    virtual Query<TcpStats> tcpStatistics() = 0;
    virtual Query<std::vector<SocketRow>> udpTable() = 0;
    virtual Query<UdpStats> udpStatistics() = 0;
    virtual Query<IpStats> ipStatistics() = 0;
};

// The running system (the calling thread's network namespace). Table sizes
// that the statistics report (TCP connections, UDP listeners) are counted
// from the tables read for the same report.
class SystemNetworkSource : public NetworkSource {
public:
    Query<std::vector<AdapterInfo>> adapters() override;
    Query<std::vector<IfRow>> interfaceTable() override;
    Query<NetworkParams> networkParams() override;
    Query<std::vector<ArpRow>> arpTable() override;
    Query<std::vector<SocketRow>> tcpTable() override;
    Query<TcpStats> tcpStatistics() override;
    Query<std::vector<SocketRow>> udpTable() override;
    Query<UdpStats> udpStatistics() override;
    Query<IpStats> ipStatistics() override;

private:
    const Query<SnmpTable> &snmp();

    std::optional<Query<SnmpTable>> m_snmp;
    std::optional<std::size_t> m_tcpRows;
    std::optional<std::size_t> m_udpRows;
};

} // namespace umb
