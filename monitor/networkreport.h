#pragma once

#include "networksource.h"
#include "styledtextsink.h"

#include <string>

// The eight-section network report and its section writers. Each writer
// adds its lines to the sink; a failed query becomes a line with the
// system's message, and the other sections are still written.
//
// Linux decisions (see also platform/iphelper.h):
// - The ARP, TCP and UDP sections are IPv4 tables.
// - The adapter list leaves out loopback, the interface table keeps it; the
//   interface table is written from its last row to its first, "No:" being
//   the zero-based position. An adapter without an IPv4 address shows one
//   entry 0.0.0.0 / 0.0.0.0.
// - The second "DNS Server:" line of an adapter shows its second name
//   server, empty when it has only one.
// - Counters are printed whole (64-bit): Linux's counters do not stop at
//   2^32. "Maximum Pend.Connections" prints the kernel's -1 (no fixed
//   limit) as 4294967295.
// - Out-of-table values read "Unknown" (interface type, ARP type,
//   retransmission algorithm, node type above 8) or "unknown" (TCP state).
// - Linux keeps no creation stamp for a socket: "Created:" stays empty.
namespace umb {

std::string hexIndex(std::uint32_t value);                // "0000000B"
std::string reportMacAddress(const std::vector<std::uint8_t> &address); // "00-00-00-00-00-00" when empty
std::string ipv4Text(Ipv4 address);
// The tab(s) after an address: one when its text has 8 or more characters.
std::string addressSeparator(const std::string &addressText);

std::string interfaceTypeText(std::uint32_t type);
std::string nodeTypeText(std::uint32_t type);
std::string arpTypeText(ArpType type);
std::string tcpStateText(TcpState state);
std::string rtoAlgorithmText(std::int64_t algorithm);

void writeAdapterList(StyledTextSink &sink, const Query<std::vector<AdapterInfo>> &adapters);
void writeInterfaceTable(StyledTextSink &sink, const Query<std::vector<IfRow>> &table);
void writeNetworkParams(StyledTextSink &sink, const Query<NetworkParams> &params);
void writeArpCache(StyledTextSink &sink, const Query<std::vector<ArpRow>> &arp);
void writeTcpConnections(StyledTextSink &sink, const Query<std::vector<SocketRow>> &tcp);
void writeTcpStatistics(StyledTextSink &sink, const Query<TcpStats> &stats);
void writeUdpEndpoints(StyledTextSink &sink, const Query<std::vector<SocketRow>> &udp);
void writeUdpStatistics(StyledTextSink &sink, const Query<UdpStats> &stats);
void writeIpStatistics(StyledTextSink &sink, const Query<IpStats> &stats);

// The whole report, from a cleared sink on.
void WriteNetworkReport(StyledTextSink &sink, NetworkSource &source);

} // namespace umb
