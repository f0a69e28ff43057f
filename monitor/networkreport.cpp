/*
 * Turns what a NetworkSource reports into an eight-section text report written line by line into a
 * StyledTextSink. WriteNetworkReport clears the sink, then asks the source for one table at a
 * time, in section order, and passes each query result to its writer. Each writer checks ok()
 * first and, on failure, writes systemMessage(error) in place of the section's lines. Small
 * helpers turn numeric codes into names and format indices, MAC addresses and IPv4 addresses. The
 * tab counts inside the labels are part of the output, and callers match whole lines against them.
 */
#include "networkreport.h"

#include <arpa/inet.h>

#include <array>
#include <cstdio>

namespace umb {

namespace {

// Indexed by interface type minus one, 145 entries: type 6 gives index 5, "Ethernet", and type 24
// gives "Loopback". interfaceTypeText maps anything outside 1..145 to "Unknown".
constexpr std::array<const char *, 145> kInterfaceTypes = {
    "Other", "Reg_1822", "HDH_1822", "DDN_X25", "RFC877X25", "Ethernet", "ISO88023", "ISO88024",
    "TokenRing", "ISO88026", "StarLan", "Proteon10", "Proteon80", "HyperChnl", "FDDI", "LAP_B",
    "SDLC", "DS1", "E1", "BasicISDN", "PrimISDN", "Prop_P2P", "PPP", "Loopback", "EON", "Eth_3MB",
    "NSIP", "SLIP", "Ultra", "DS3", "SIP", "FrameRly", "RS232", "Para", "Arcnet", "Arcnet+", "ATM",
    "MIO_X25", "Sonet", "X25_PLE", "ISO88022", "LocalTalk", "SMDS_DXI", "FrmRlySrv", "V35", "HSSI",
    "HIPPI", "Modem", "AAL5", "SonetPath", "Sonet_VT", "SMDS_ICIP", "Prop_Virt", "Prop_Mux",
    "IEEE80212", "FibreChnl", "HIPPIifce", "FrmRlyIcn", "ALanE8023", "ALanE8025", "CCT_Emul",
    "FastEther", "ISDN", "V11", "V36", "G703_64K", "G703_2MB", "QLLC", "FastEthFX", "Channel",
    "IEEE80211", "IBM370", "Escon", "DSLW", "ISDN_S", "ISDN_U", "LAP_D", "IPSwitch", "RSRB",
    "ATM_Logic", "DSO", "DOSBundle", "BSC", "Async", "CNR", "ISO88025", "EPLRS", "ARAP",
    "Prop_CNLS", "HostPad", "TermPad", "FrmRlyMPI", "X213", "ADSL", "RADSL", "SDSL", "VDSL",
    "ISO88025", "Myrinet", "Voice_EM", "Voice_FX0", "Voice_FXS", "Voice_Cap", "VOIP", "ATM_DXI",
    "ATM_FUNI", "ATM_IMA", "PPPMulti", "IpOvCDLC", "IpOvCLAW", "Stck2Stck", "VirtIPAdr", "MPC",
    "IpOv_ATM", "88025Fibr", "TDLC", "GigaBit", "HDLC", "LAP_F", "V37", "X25_MLP", "X25_Hunt",
    "TransHDLC", "InterLeav", "Fast", "IP", "CATV_MACL", "CATV_DwnS", "CATV_UpSt", "A12MPP_Sw",
    "Tunnel", "Coffee", "CES", "ATM_SubIF", "L2_VLAN", "L3_IPVLAN", "L3_IPXVLN", "PowerLine",
    "MedaiMail", "DTM", "DCN", "IPForward", "MSDSL", "IEEE1394", "TV_RcvOly"};

// Indexed by state value minus one, so 2 gives "listening"; values outside 1..12 become "unknown".
constexpr std::array<const char *, 12> kTcpStates = {
    "closed", "listening", "syn_sent", "syn_rcvd", "established", "fin_wait1",
    "fin_wait2", "close_wait", "closing", "last_ack", "time_wait", "delete_tcb"};

std::string count(std::uint64_t v) { return std::to_string(v); }

// Bold is switched on for the title line only and off again, so the following lines stay plain.
void title(StyledTextSink &sink, std::string_view text)
{
    sink.setBold(true);
    sink.addLine(text);
    sink.setBold(false);
}

} // namespace

// Eight upper-case hex digits, zero-padded: 26 gives 0000001A. The 16-byte buffer holds that and
// its terminator.
std::string hexIndex(std::uint32_t value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", value);
    return buf;
}

// An empty address prints six zero bytes. Otherwise up to 8 bytes are printed as two upper-case
// hex digits each, with a dash before every byte but the first; buf fits dash, two digits and
// terminator.
std::string reportMacAddress(const std::vector<std::uint8_t> &address)
{
    if (address.empty())
        return "00-00-00-00-00-00";
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < address.size() && i < 8; ++i) {
        std::snprintf(buf, sizeof buf, i ? "-%02X" : "%02X", address[i]);
        out += buf;
    }
    return out;
}

std::string ipv4Text(Ipv4 address)
{
    // The buffer is zeroed, so a failed conversion yields an empty string.
    char buf[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, buf, sizeof buf);
    return buf;
}

std::string addressSeparator(const std::string &addressText)
{
    return addressText.size() >= 8 ? "\t" : "\t\t";
}

std::string interfaceTypeText(std::uint32_t type)
{
    return type >= 1 && type <= kInterfaceTypes.size() ? kInterfaceTypes[type - 1] : "Unknown";
}

// Only 0, 1, 2, 4 and 8 have names. The other values below 8 (3, 5, 6, 7) give an empty string,
// and values above 8 give "Unknown".
std::string nodeTypeText(std::uint32_t type)
{
    switch (type) {
    case 0: return "UNKNOWN";
    case 1: return "BROADCAST";
    case 2: return "PEER_TO_PEER";
    case 4: return "MIXED";
    case 8: return "HYBRID";
    default: return type < 8 ? "" : "Unknown";
    }
}

std::string arpTypeText(ArpType type)
{
    switch (type) {
    case ArpType::Other: return "Other";
    case ArpType::Invalid: return "Invalid";
    case ArpType::Dynamic: return "Dynamic";
    case ArpType::Static: return "Static";
    }
    // Reached for a value outside the four enumerators.
    return "Unknown";
}

std::string tcpStateText(TcpState state)
{
    const auto s = static_cast<std::uint32_t>(state);
    return s >= 1 && s <= kTcpStates.size() ? kTcpStates[s - 1] : "unknown";
}

std::string rtoAlgorithmText(std::int64_t algorithm)
{
    switch (algorithm) {
    case 1: return "Other";
    case 2: return "Const.Timeout";
    case 3: return "MIL-STD-1778";
    case 4: return "Van Jacobson";
    default: return "Unknown";
    }
}

void writeAdapterList(StyledTextSink &sink, const Query<std::vector<AdapterInfo>> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    if (q.rows.empty()) {
        sink.addLine("no entries.");
        return;
    }
    // Adapters are printed in query order; the link name fills both the adapter and the friendly
    // name line.
    for (const AdapterInfo &a : q.rows) {
        sink.addLine("Index:\t\t" + hexIndex(static_cast<std::uint32_t>(a.link.index)));
        sink.addLine("Adapter Name:\t" + a.link.name);
        sink.addLine("Friendly Name:\t" + a.link.name);
        sink.addLine("Net Adapter Type:\t" + interfaceTypeText(a.link.type));
        sink.addLine("MAC Address:\t" + reportMacAddress(a.link.physAddress));
        sink.addLine("Description:\t" + a.link.description);
        sink.addLine("");
        // A copy is taken so the placeholder entry never changes the query result.
        std::vector<AddressEntry> addresses = a.addresses;
        if (addresses.empty())
            addresses.push_back({}); // the adapter record always holds one entry
        for (const AddressEntry &e : addresses) {
            sink.addLine("IP Address:\t" + ipv4Text(e.address));
            sink.addLine("Mask:\t\t" + ipv4Text(e.mask));
            sink.addLine("");
        }
        sink.addLine("Gateway:\t\t" + a.gateway);
        sink.addLine("DHCP Server:\t" + a.dhcpServer);
        sink.addLine("WINS Server:\t"); // Linux has no WINS client
        // Always two DNS lines: the first two servers, left empty when there are fewer.
        sink.addLine("DNS Server:\t" + (a.dnsServers.empty() ? std::string() : a.dnsServers[0]));
        sink.addLine("DNS Server:\t" + (a.dnsServers.size() < 2 ? std::string() : a.dnsServers[1]));
    }
}

void writeInterfaceTable(StyledTextSink &sink, const Query<std::vector<IfRow>> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    if (q.rows.empty()) {
        sink.addLine("no entries.");
        return;
    }
    // Rows are printed last to first, each numbered with its own index: with rows [lo, veth], veth
    // is printed first as No 1 and lo last as No 0.
    for (std::size_t i = q.rows.size(); i-- > 0;) {
        const IfRow &r = q.rows[i];
        sink.addLine("No:\t\t" + count(i));
        sink.addLine("Index:\t\t" + hexIndex(static_cast<std::uint32_t>(r.index)));
        sink.addLine("Adapter Type:\t" + interfaceTypeText(r.type));
        sink.addLine("MAC Address:\t" + reportMacAddress(r.physAddress));
        sink.addLine("MTU:\t\t" + count(r.mtu));
        sink.addLine("Speed:\t\t" + count(r.speed));
        sink.addLine("Admin status:\t" + count(r.adminStatus));
        sink.addLine("Oper status:\t" + count(r.operStatus));
        sink.addLine("Octets In:\t" + count(r.inOctets));
        sink.addLine("Octets Out:\t" + count(r.outOctets));
        sink.addLine("Name:\t\t" + r.name);
        sink.addLine("Description:\t" + r.description);
        sink.addLine("");
    }
}

void writeNetworkParams(StyledTextSink &sink, const Query<NetworkParams> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    const NetworkParams &p = q.rows;
    sink.addLine("Hostname:\t" + p.hostName);
    sink.addLine("Domain:\t\t" + p.domainName);
    sink.addLine("DHCP scope:\t" + p.scopeId);
    sink.addLine("Netbios node type:\t" + nodeTypeText(p.nodeType));
    sink.addLine("Routing enabled:\t" + count(p.routingEnabled));
    sink.addLine("Proxy enabled:\t" + count(p.proxyEnabled));
    sink.addLine("DNS enabled:\t" + count(p.dnsEnabled));
    // At most ten DNS addresses are printed.
    for (std::size_t i = 0; i < p.dnsServers.size() && i < 10; ++i)
        sink.addLine("DNS address:\t" + p.dnsServers[i]);
}

void writeArpCache(StyledTextSink &sink, const Query<std::vector<ArpRow>> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    if (q.rows.empty()) {
        sink.addLine("ARP-cache empty.");
        return;
    }
    // Entries are numbered from 1, and each line carries the "n.k." prefix of its entry and field.
    std::size_t n = 0;
    for (const ArpRow &r : q.rows) {
        const std::string k = count(++n);
        sink.addLine(k + ".1. Index:\t" + hexIndex(static_cast<std::uint32_t>(r.index)));
        sink.addLine(k + ".2. MAC Address:\t" + reportMacAddress(r.physAddress));
        sink.addLine(k + ".3. IP Address:\t" + ipv4Text(r.address));
        sink.addLine(k + ".4. Entry Type:\t" + arpTypeText(r.type));
        sink.addLine("");
    }
}

void writeTcpConnections(StyledTextSink &sink, const Query<std::vector<SocketRow>> &q)
{
    // A successful but empty table takes the same path as a failure and prints systemMessage of
    // its error value.
    if (!q.ok() || q.rows.empty()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    for (const SocketRow &r : q.rows) {
        const std::string local = ipv4Text(r.localAddress);
        const std::string remote = ipv4Text(r.remoteAddress);
        // A zero remote address, as on a listening socket, shows remote port 0 whatever the row
        // holds.
        const std::uint16_t remotePort = r.remoteAddress == 0 ? 0 : r.remotePort;
        sink.addLine("Local Address:\t" + local + addressSeparator(local) + "Port:\t" + count(r.localPort));
        sink.addLine("Remote Address:\t" + remote + addressSeparator(remote) + "Port:\t" + count(remotePort));
        sink.addLine("TCP State:\t" + tcpStateText(r.state));
        sink.addLine("Process ID:\t" + count(r.pid));
        sink.addLine("Application:\t" + r.application);
        sink.addLine("Created:\t\t");
        sink.addLine("");
    }
}

void writeTcpStatistics(StyledTextSink &sink, const Query<TcpStats> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    const TcpStats &s = q.rows;
    // -1 is printed as 4294967295, its value as an unsigned 32-bit number.
    const std::string maxConn = s.maxConn == -1 ? std::string("4294967295") : std::to_string(s.maxConn);
    sink.addLine("Retransmission algorithm:\t" + rtoAlgorithmText(s.rtoAlgorithm));
    sink.addLine("Minimum Time-Out:\t\t" + std::to_string(s.rtoMin) + " ms");
    sink.addLine("Maximum Time-Out:\t\t" + std::to_string(s.rtoMax) + " ms");
    sink.addLine("Maximum Pend.Connections:\t" + maxConn);
    sink.addLine("Active Opens:\t\t" + count(s.activeOpens));
    sink.addLine("Passive Opens:\t\t" + count(s.passiveOpens));
    sink.addLine("Failed Open Attempts:\t" + count(s.attemptFails));
    sink.addLine("Established conn. Reset:\t" + count(s.estabResets));
    sink.addLine("Current Established Conn.:\t" + count(s.currEstab));
    sink.addLine("Segments Received:\t" + count(s.inSegs));
    sink.addLine("Segments Sent:\t\t" + count(s.outSegs));
    sink.addLine("Segments Retransmitted:\t" + count(s.retransSegs));
    sink.addLine("Incoming Errors:\t\t" + count(s.inErrs));
    sink.addLine("Outgoing Resets:\t\t" + count(s.outRsts));
    sink.addLine("Cumulative Connections:\t" + count(s.numConns));
}

void writeUdpEndpoints(StyledTextSink &sink, const Query<std::vector<SocketRow>> &q)
{
    if (!q.ok() || q.rows.empty()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    for (const SocketRow &r : q.rows) {
        sink.addLine("Local addtress:\t" + ipv4Text(r.localAddress));
        sink.addLine("Port:\t\t" + count(r.localPort));
        sink.addLine("Process ID:\t" + count(r.pid));
        sink.addLine("Application:\t" + r.application);
        sink.addLine("Created:\t\t");
        sink.addLine("");
    }
}

void writeUdpStatistics(StyledTextSink &sink, const Query<UdpStats> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    const UdpStats &s = q.rows;
    sink.addLine("Datagrams (In):\t" + count(s.inDatagrams));
    sink.addLine("Datagrams (Out):\t" + count(s.outDatagrams));
    sink.addLine("No Ports:\t\t" + count(s.noPorts));
    sink.addLine("Errors (In):\t" + count(s.inErrors));
    sink.addLine("UDP Listen Ports:\t" + count(s.numAddrs));
}

void writeIpStatistics(StyledTextSink &sink, const Query<IpStats> &q)
{
    if (!q.ok()) {
        sink.addLine(systemMessage(q.error));
        return;
    }
    const IpStats &s = q.rows;
    // The two labels differ in spacing: "No" has a space before its tab and "Yes" does not, and
    // callers match each form exactly.
    sink.addLine(s.forwarding == 1 ? "Forwarding Enabled:\tYes" : "Forwarding Enabled: \tNo");
    sink.addLine("Default TTL:\t\t" + count(s.defaultTtl));
    sink.addLine("Datagrams Received:\t" + count(s.inReceives));
    sink.addLine("Header Errors (In):\t\t" + count(s.inHdrErrors));
    sink.addLine("Address Errors (In):\t" + count(s.inAddrErrors));
    sink.addLine("Datagrams Forwarded:\t" + count(s.forwDatagrams));
    sink.addLine("Unknown Protocols(In):\t" + count(s.inUnknownProtos));
    sink.addLine("Datagrams Discarded:\t" + count(s.inDiscards));
    sink.addLine("Datagrams Delivered:\t" + count(s.inDelivers));
    sink.addLine("Requests Out:\t\t" + count(s.outRequests));
    sink.addLine("Routings Discarded:\t" + count(s.routingDiscards));
    sink.addLine("No Routes <Out>:\t\t" + count(s.outNoRoutes));
    sink.addLine("Reassemble TimeOuts:\t" + count(s.reasmTimeout));
    sink.addLine("Reassemble Requests:\t" + count(s.reasmReqds));
    sink.addLine("Succesfull Reassemblies:\t" + count(s.reasmOks));
    sink.addLine("Failed Reassemblies:\t" + count(s.reasmFails));
    sink.addLine("Succesful Fragmentations:\t" + count(s.fragOks));
    sink.addLine("Failed Fragmentations:\t" + count(s.fragFails));
    sink.addLine("Datagrams Fragmented:\t" + count(s.fragCreates));
    sink.addLine("Number of Interfaces:\t" + count(s.numIf));
    sink.addLine("Number of IP-addresses: \t" + count(s.numAddr));
    sink.addLine("Routes in RoutingTable: \t" + count(s.numRoutes));
}

// The sink is cleared first, so a repeated call replaces the previous report. Section 1 holds two
// blocks, the adapter list and the interface table; sections 2 to 8 go through the helper below.
// Each source query runs only when its section is written, in order.
void WriteNetworkReport(StyledTextSink &sink, NetworkSource &source)
{
    sink.clear();
    title(sink, "1. ADAPTER(S) INFO:");
    sink.addLine("");
    writeAdapterList(sink, source.adapters());
    sink.addLine("");
    sink.addLine("Adapter(s) table:");
    sink.addLine("");
    writeInterfaceTable(sink, source.interfaceTable());
    sink.addLine("");
    sink.addLine("");

    // Writes the bold heading and a blank line, then runs the section's writer.
    const auto section = [&](std::string_view heading, auto &&write) {
        title(sink, heading);
        sink.addLine("");
        write();
    };
    section("2. NETWORK PARAMS:", [&] { writeNetworkParams(sink, source.networkParams()); });
    // Two blank lines separate consecutive sections; the comma operator keeps each pair on one
    // line.
    sink.addLine(""), sink.addLine("");
    section("3. ARP INFORMATION:", [&] { writeArpCache(sink, source.arpTable()); });
    sink.addLine(""), sink.addLine("");
    section("4. TCP INFORMATION:", [&] { writeTcpConnections(sink, source.tcpTable()); });
    sink.addLine(""), sink.addLine("");
    section("5. TCP STATISTICS:", [&] { writeTcpStatistics(sink, source.tcpStatistics()); });
    sink.addLine(""), sink.addLine("");
    section("6. UDP INFORMATION:", [&] { writeUdpEndpoints(sink, source.udpTable()); });
    sink.addLine(""), sink.addLine("");
    section("7. UDP STATISTICS:", [&] { writeUdpStatistics(sink, source.udpStatistics()); });
    sink.addLine(""), sink.addLine("");
    section("8. IP STATISTICS:", [&] { writeIpStatistics(sink, source.ipStatistics()); });
}

} // namespace umb
