/*
 * Connects the report to the running system: the adapter, interface, parameter and ARP methods
 * pass straight through. tcpTable and udpTable record their row counts. The statistics methods
 * share one SNMP read, kept with its error after the first call, and take the socket counts from
 * those records. They read a socket table again only when its table method has not run yet.
 */
#include "networksource.h"

#include "sockettable.h"

namespace umb {

Query<std::vector<AdapterInfo>> SystemNetworkSource::adapters() { return umb::adapters(); }
Query<std::vector<IfRow>> SystemNetworkSource::interfaceTable() { return umb::interfaceTable(); }
Query<NetworkParams> SystemNetworkSource::networkParams() { return umb::networkParams(); }
Query<std::vector<ArpRow>> SystemNetworkSource::arpTable() { return umb::arpTable(); }

Query<std::vector<SocketRow>> SystemNetworkSource::tcpTable()
{
    auto q = socketTable(Transport::Tcp);
    m_tcpRows = q.rows.size();
    return q;
}

Query<std::vector<SocketRow>> SystemNetworkSource::udpTable()
{
    auto q = socketTable(Transport::Udp);
    m_udpRows = q.rows.size();
    return q;
}

const Query<SnmpTable> &SystemNetworkSource::snmp()
{
    // A failed read is kept too, so every statistics section shows the same error without
    // retrying.
    if (!m_snmp)
        m_snmp = systemSnmp();
    return *m_snmp;
}

Query<TcpStats> SystemNetworkSource::tcpStatistics()
{
    Query<TcpStats> q;
    q.error = snmp().error;
    if (!q.ok())
        return q;
    q.rows = tcpStatsFrom(snmp().rows);
    // Only when tcpStatistics runs before tcpTable.
    if (!m_tcpRows)
        m_tcpRows = socketTable(Transport::Tcp).rows.size();
    q.rows.numConns = *m_tcpRows;
    return q;
}

Query<UdpStats> SystemNetworkSource::udpStatistics()
{
    Query<UdpStats> q;
    q.error = snmp().error;
    if (!q.ok())
        return q;
    q.rows = udpStatsFrom(snmp().rows);
    if (!m_udpRows)
        m_udpRows = socketTable(Transport::Udp).rows.size();
    q.rows.numAddrs = *m_udpRows;
    return q;
}

Query<IpStats> SystemNetworkSource::ipStatistics()
{
    Query<IpStats> q;
    q.error = snmp().error;
    if (!q.ok())
        return q;
    q.rows = ipStatsFrom(snmp().rows);
    // Interface, address and route counts are read fresh on each call.
    q.rows.numIf = umb::interfaceTable().rows.size();
    q.rows.numAddr = ipv4Addresses().rows.size();
    q.rows.numRoutes = ipv4Routes().rows.size();
    return q;
}

} // namespace umb
