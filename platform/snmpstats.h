#pragma once

#include "iphelper.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// The MIB statistics of /proc/net/snmp. The file holds pairs of lines per
// protocol, names then values ("Tcp: RtoAlgorithm RtoMin ..." / "Tcp: 1 200
// ..."); kernels add columns over time, so values are found by name, never
// by position. A name the kernel does not have reads as 0.
namespace umb {

using SnmpTable = std::map<std::string, std::map<std::string, std::int64_t, std::less<>>, std::less<>>;

SnmpTable parseSnmp(std::string_view text);
// The snmp file of the calling thread's network namespace.
Query<SnmpTable> systemSnmp();

struct TcpStats {
    std::int64_t rtoAlgorithm = 0; // 1 other, 2 constant, 3 MIL-STD-1778, 4 Van Jacobson
    std::int64_t rtoMin = 0;       // ms
    std::int64_t rtoMax = 0;       // ms
    std::int64_t maxConn = 0;      // -1: dynamic limit
    std::uint64_t activeOpens = 0;
    std::uint64_t passiveOpens = 0;
    std::uint64_t attemptFails = 0;
    std::uint64_t estabResets = 0;
    std::uint64_t currEstab = 0;
    std::uint64_t inSegs = 0;
    std::uint64_t outSegs = 0;
    std::uint64_t retransSegs = 0;
    std::uint64_t inErrs = 0;
    std::uint64_t outRsts = 0;
    std::uint64_t numConns = 0;    // rows of the IPv4 TCP table: Linux counts no such thing
};

struct UdpStats {
    std::uint64_t inDatagrams = 0;
    std::uint64_t outDatagrams = 0;
    std::uint64_t noPorts = 0;
    std::uint64_t inErrors = 0;
    std::uint64_t numAddrs = 0;    // rows of the IPv4 UDP table
};

struct IpStats {
    std::uint64_t forwarding = 2;  // 1 forwarding, 2 not forwarding
    std::uint64_t defaultTtl = 0;
    std::uint64_t inReceives = 0;
    std::uint64_t inHdrErrors = 0;
    std::uint64_t inAddrErrors = 0;
    std::uint64_t forwDatagrams = 0;
    std::uint64_t inUnknownProtos = 0;
    std::uint64_t inDiscards = 0;
    std::uint64_t inDelivers = 0;
    std::uint64_t outRequests = 0;
    std::uint64_t routingDiscards = 0; // no such counter in Linux: 0
    std::uint64_t outDiscards = 0;
    std::uint64_t outNoRoutes = 0;
    std::uint64_t reasmTimeout = 0;
    std::uint64_t reasmReqds = 0;
    std::uint64_t reasmOks = 0;
    std::uint64_t reasmFails = 0;
    std::uint64_t fragOks = 0;
    std::uint64_t fragFails = 0;
    std::uint64_t fragCreates = 0;
    std::uint64_t numIf = 0;
    std::uint64_t numAddr = 0;
    std::uint64_t numRoutes = 0;
};

TcpStats tcpStatsFrom(const SnmpTable &table);
UdpStats udpStatsFrom(const SnmpTable &table);
IpStats ipStatsFrom(const SnmpTable &table);

} // namespace umb
