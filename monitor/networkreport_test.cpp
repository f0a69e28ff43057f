/*
 * Checks the network report's text line by line against fixed expectations, and checks the Linux
 * parsers that feed it. Most tests build a Query by hand, set either its rows or its error, run
 * one section writer into a StyledDocument and compare doc.lines(). FakeSource does the same for
 * the whole report: it returns the rows and failures the test chose, and default-constructed
 * queries for the other statistics. The last tests feed raw SNMP, socket-table, resolver and lease
 * text to the parsers, then check the extracted values and the row order after sortSocketRows.
 */
#include "networkreport.h"
#include "resolverconfig.h"
#include "sockettable.h"
#include "styleddocument.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace umb;

namespace {

// Returns the address in the byte order inet_pton writes; text that does not parse leaves the 0,
// which reads as 0.0.0.0.
Ipv4 ip(const char *text)
{
    Ipv4 a = 0;
    inet_pton(AF_INET, text, &a);
    return a;
}

// Runs one socket section writer into a fresh document, so the TCP and UDP writers share this
// helper, failed queries included.
std::vector<std::string> linesOf(void (*write)(StyledTextSink &, const Query<std::vector<SocketRow>> &),
                                 const Query<std::vector<SocketRow>> &q)
{
    StyledDocument doc;
    write(doc, q);
    return doc.lines();
}

// Rows and failures chosen by the test; statistics fixed.
class FakeSource : public NetworkSource {
public:
    // Public so each test sets rows or an error before WriteNetworkReport; a default Query has no
    // rows and no error.
    Query<std::vector<AdapterInfo>> adapterRows;
    Query<std::vector<IfRow>> ifRows;
    Query<std::vector<ArpRow>> arpRows;
    Query<std::vector<SocketRow>> tcpRows;
    Query<std::vector<SocketRow>> udpRows;
    // The only statistics the tests steer; the report test sets forwarding here.
    Query<IpStats> ip;

    Query<std::vector<AdapterInfo>> adapters() override { return adapterRows; }
    Query<std::vector<IfRow>> interfaceTable() override { return ifRows; }
    Query<NetworkParams> networkParams() override { return {}; }
    Query<std::vector<ArpRow>> arpTable() override { return arpRows; }
    Query<std::vector<SocketRow>> tcpTable() override { return tcpRows; }
    Query<TcpStats> tcpStatistics() override { return {}; }
    Query<std::vector<SocketRow>> udpTable() override { return udpRows; }
    Query<UdpStats> udpStatistics() override { return {}; }
    Query<IpStats> ipStatistics() override { return ip; }
};

} // namespace

TEST(ReportFormat, MacAddress)
{
    // An empty address still prints six zero bytes.
    EXPECT_EQ(reportMacAddress({}), "00-00-00-00-00-00");
    EXPECT_EQ(reportMacAddress({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}), "00-1A-2B-3C-4D-5E");
    // At most 8 bytes (an InfiniBand address has 20).
    EXPECT_EQ(reportMacAddress(std::vector<std::uint8_t>(20, 0xab)), "AB-AB-AB-AB-AB-AB-AB-AB");
    // Pads to eight upper-case hex digits: 11 becomes 0000000B.
    EXPECT_EQ(hexIndex(11), "0000000B");
}

struct SeparatorCase {
    const char *address;
    const char *separator;
};
class AddressSeparator : public testing::TestWithParam<SeparatorCase> {};
TEST_P(AddressSeparator, TabsAfterAddress)
{
    EXPECT_EQ(addressSeparator(GetParam().address), GetParam().separator);
}
INSTANTIATE_TEST_SUITE_P(Lengths, AddressSeparator,
                         testing::Values(SeparatorCase{"1.2.3.4", "\t\t"}, SeparatorCase{"10.0.0.1", "\t"},
                                         SeparatorCase{"0.0.0.0", "\t\t"},
                                         SeparatorCase{"192.168.100.200", "\t"}));

TEST(TcpConnections, ListeningSocketAndTabRule)
{
    Query<std::vector<SocketRow>> q;
    SocketRow listen;
    listen.localAddress = ip("1.2.3.4");
    listen.localPort = 80;
    listen.remotePort = 4242; // whatever the system stored: shown as 0
    listen.state = TcpState::Listen;
    listen.pid = 77;
    listen.application = "httpd";
    SocketRow established;
    established.localAddress = ip("10.0.0.1");
    established.localPort = 5000;
    established.remoteAddress = ip("10.0.0.2");
    established.remotePort = 22;
    established.state = TcpState::Established;
    q.rows = {listen, established};
    const std::vector<std::string> expected = {
        "Local Address:\t1.2.3.4\t\tPort:\t80", "Remote Address:\t0.0.0.0\t\tPort:\t0", "TCP State:\tlistening",
        "Process ID:\t77", "Application:\thttpd", "Created:\t\t", "",
        "Local Address:\t10.0.0.1\tPort:\t5000", "Remote Address:\t10.0.0.2\tPort:\t22",
        "TCP State:\testablished", "Process ID:\t0", "Application:\t", "Created:\t\t", ""};
    EXPECT_EQ(linesOf(writeTcpConnections, q), expected);
}

TEST(TcpConnections, FailureIsSystemMessage)
{
    Query<std::vector<SocketRow>> q;
    // The error number becomes the C library's message text, and both socket writers print only
    // that one line, with no blank after it.
    q.error = EPERM;
    EXPECT_EQ(linesOf(writeTcpConnections, q), std::vector<std::string>{"Operation not permitted"});
    EXPECT_EQ(linesOf(writeUdpEndpoints, q), std::vector<std::string>{"Operation not permitted"});
}

TEST(UdpEndpoints, Lines)
{
    Query<std::vector<SocketRow>> q;
    SocketRow r;
    r.localAddress = ip("127.0.0.1");
    r.localPort = 53;
    r.pid = 9;
    r.application = "dnsd";
    q.rows = {r};
    // A UDP endpoint has no remote end or state: address and port go on separate lines, six lines
    // per row with the closing blank.
    const std::vector<std::string> expected = {"Local addtress:\t127.0.0.1", "Port:\t\t53", "Process ID:\t9",
                                               "Application:\tdnsd", "Created:\t\t", ""};
    EXPECT_EQ(linesOf(writeUdpEndpoints, q), expected);
}

TEST(InterfaceTable, LastRowFirstWithWholeCounters)
{
    Query<std::vector<IfRow>> q;
    for (int index : {1, 5, 9}) {
        IfRow r;
        r.index = index;
        r.name = "if" + std::to_string(index);
        // The rows with indexes 1, 5 and 9 get 5000000001, 5000000005 and 5000000009 octets in.
        r.inOctets = 5000000000ull + index; // past 2^32: printed whole
        r.speed = 10000000000ull;
        q.rows.push_back(r);
    }
    StyledDocument doc;
    writeInterfaceTable(doc, q);
    const auto lines = doc.lines();
    // Each interface takes 13 lines, so three rows give 39.
    ASSERT_EQ(lines.size(), 3u * 13u);
    // The last row (index 9) prints first with No 2, and the first row (index 1) prints last with
    // No 0, so No is the zero-based table position, not the print order.
    EXPECT_EQ(lines[0], "No:\t\t2");
    EXPECT_EQ(lines[1], "Index:\t\t00000009");
    EXPECT_EQ(lines[13], "No:\t\t1");
    EXPECT_EQ(lines[26], "No:\t\t0");
    EXPECT_EQ(lines[27], "Index:\t\t00000001");
    // A row without a MAC address shows the zero form.
    EXPECT_EQ(lines[3], "MAC Address:\t00-00-00-00-00-00");
    EXPECT_EQ(lines[5], "Speed:\t\t10000000000");
    EXPECT_EQ(lines[8], "Octets In:\t5000000009");
}

TEST(AdapterList, AdapterWithoutAddressShowsZeroEntry)
{
    Query<std::vector<AdapterInfo>> q;
    AdapterInfo a;
    a.link.index = 3;
    a.link.name = "veth0";
    // Type 6 reads as Ethernet.
    a.link.type = 6;
    a.link.description = "veth0 (veth)";
    a.dnsServers = {"10.0.0.53", "10.0.0.54"};
    q.rows = {a};
    StyledDocument doc;
    writeAdapterList(doc, q);
    const std::vector<std::string> expected = {
        "Index:\t\t00000003", "Adapter Name:\tveth0", "Friendly Name:\tveth0", "Net Adapter Type:\tEthernet",
        "MAC Address:\t00-00-00-00-00-00", "Description:\tveth0 (veth)", "", "IP Address:\t0.0.0.0",
        "Mask:\t\t0.0.0.0", "", "Gateway:\t\t", "DHCP Server:\t", "WINS Server:\t", "DNS Server:\t10.0.0.53",
        "DNS Server:\t10.0.0.54"};
    EXPECT_EQ(doc.lines(), expected);

    // A successful query with no adapters prints only "no entries.".
    doc.clear();
    writeAdapterList(doc, Query<std::vector<AdapterInfo>>{});
    EXPECT_EQ(doc.lines(), std::vector<std::string>{"no entries."});
}

TEST(NetworkReport, SectionOrderAndBoldTitles)
{
    FakeSource source;
    // Only the adapter query fails, to show the other sections are still written.
    source.adapterRows.error = EACCES;
    // Forwarding 2 reads as "No" further down.
    source.ip.rows.forwarding = 2;
    StyledDocument doc;
    doc.addLine("old text");
    WriteNetworkReport(doc, source);

    std::vector<std::string> bold;
    // Paragraphs whose first run is bold: the expectation is exactly the eight section titles, in
    // order.
    for (const Paragraph &p : doc.paragraphs())
        if (!p.runs.empty() && p.runs.front().style.bold)
            bold.push_back(p.text());
    const std::vector<std::string> titles = {"1. ADAPTER(S) INFO:", "2. NETWORK PARAMS:", "3. ARP INFORMATION:",
                                             "4. TCP INFORMATION:", "5. TCP STATISTICS:", "6. UDP INFORMATION:",
                                             "7. UDP STATISTICS:", "8. IP STATISTICS:"};
    EXPECT_EQ(bold, titles);

    const auto lines = doc.lines();
    ASSERT_GE(lines.size(), 6u);
    // Section 1 runs: title, blank, the adapter error text, blank, the interface heading, blank,
    // then "no entries." for FakeSource's empty interface table.
    EXPECT_EQ(lines[0], "1. ADAPTER(S) INFO:");
    EXPECT_EQ(lines[2], "Permission denied"); // the failed section says why
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Adapter(s) table:");
    EXPECT_EQ(lines[6], "no entries.");
    // The empty ARP table has its own wording instead of "no entries.".
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ARP-cache empty."), lines.end());
    // Nothing follows the last IP statistic; forwarding off keeps its blank.
    EXPECT_EQ(lines.back(), "Routes in RoutingTable: \t0");
    const auto ipTitle = std::find(lines.begin(), lines.end(), "8. IP STATISTICS:");
    ASSERT_NE(ipTitle, lines.end());
    EXPECT_EQ(*(ipTitle + 2), "Forwarding Enabled: \tNo");
    // Counted from the forwarding line inclusive, the IP section takes the last 22 lines.
    EXPECT_EQ(lines.end() - (ipTitle + 2), 22);
}

TEST(Snmp, ValuesFoundByHeaderName)
{
    // Columns in a different order and an unknown column, as newer kernels add.
    const char *text =
        "Ip: DefaultTTL Forwarding NewColumn InReceives ReasmOKs\n"
        "Ip: 64 1 99 8589934592 3\n"
        "Icmp: InMsgs\n"
        "Icmp: 5\n"
        "Tcp: RtoAlgorithm RtoMin RtoMax MaxConn ActiveOpens CurrEstab\n"
        "Tcp: 1 200 120000 -1 12 4\n"
        "Udp: InDatagrams NoPorts InErrors OutDatagrams\n"
        "Udp: 10 2 1 20\n";
    // Header and value rows with the same prefix are paired, so each value is found by column
    // name, whatever its position.
    const SnmpTable table = parseSnmp(text);
    const IpStats ip = ipStatsFrom(table);
    EXPECT_EQ(ip.forwarding, 1u);
    EXPECT_EQ(ip.defaultTtl, 64u);
    // 2^33 survives because the counters are 64-bit.
    EXPECT_EQ(ip.inReceives, 8589934592ull);
    EXPECT_EQ(ip.reasmOks, 3u);
    EXPECT_EQ(ip.fragOks, 0u); // absent column reads 0
    const TcpStats tcp = tcpStatsFrom(table);
    EXPECT_EQ(tcp.rtoMax, 120000);
    EXPECT_EQ(tcp.activeOpens, 12u);
    EXPECT_EQ(tcp.currEstab, 4u);
    const UdpStats udp = udpStatsFrom(table);
    EXPECT_EQ(udp.inDatagrams, 10u);
    EXPECT_EQ(udp.outDatagrams, 20u);
    EXPECT_EQ(udp.noPorts, 2u);
    EXPECT_EQ(udp.inErrors, 1u);

    StyledDocument doc;
    // RtoAlgorithm 1 reads as Other, and MaxConn -1 prints as 4294967295.
    writeTcpStatistics(doc, Query<TcpStats>{tcp, 0});
    const auto lines = doc.lines();
    EXPECT_EQ(lines[0], "Retransmission algorithm:\tOther");
    EXPECT_EQ(lines[2], "Maximum Time-Out:\t\t120000 ms");
    EXPECT_EQ(lines[3], "Maximum Pend.Connections:\t4294967295");
    doc.clear();
    writeIpStatistics(doc, Query<IpStats>{ip, 0});
    // Forwarding 1 reads Yes.
    EXPECT_EQ(doc.lines()[0], "Forwarding Enabled:\tYes");
    EXPECT_EQ(doc.lines()[2], "Datagrams Received:\t8589934592");
}

struct TcpStateCase {
    unsigned kernel;
    const char *text;
};
class TcpStateMapping : public testing::TestWithParam<TcpStateCase> {};
TEST_P(TcpStateMapping, KernelStateReadsAsMibWord)
{
    EXPECT_EQ(tcpStateText(tcpStateFromKernel(GetParam().kernel)), GetParam().text);
}
// Kernel numbers 1 to 12 map to the words below; 12 also reads syn_rcvd, and 99, outside the
// table, falls back to "unknown".
INSTANTIATE_TEST_SUITE_P(Kernel, TcpStateMapping,
                         testing::Values(TcpStateCase{1, "established"}, TcpStateCase{2, "syn_sent"},
                                         TcpStateCase{3, "syn_rcvd"}, TcpStateCase{4, "fin_wait1"},
                                         TcpStateCase{5, "fin_wait2"}, TcpStateCase{6, "time_wait"},
                                         TcpStateCase{7, "closed"}, TcpStateCase{8, "close_wait"},
                                         TcpStateCase{9, "last_ack"}, TcpStateCase{10, "listening"},
                                         TcpStateCase{11, "closing"}, TcpStateCase{12, "syn_rcvd"},
                                         TcpStateCase{99, "unknown"}));

TEST(ArpMapping, NeighbourStates)
{
    // NUD_INCOMPLETE 0x01, REACHABLE 0x02, STALE 0x04, DELAY 0x08, PROBE 0x10,
    // FAILED 0x20, NOARP 0x40, PERMANENT 0x80.
    const std::vector<std::pair<unsigned, const char *>> cases = {
        {0x80, "Static"}, {0x02, "Dynamic"}, {0x04, "Dynamic"}, {0x08, "Dynamic"}, {0x10, "Dynamic"},
        {0x01, "Invalid"}, {0x20, "Invalid"}, {0x40, "Other"}};
    // Permanent reads Static, reachable through probe read Dynamic, incomplete and failed read
    // Invalid, and NOARP reads Other.
    for (const auto &[nud, text] : cases)
        EXPECT_EQ(arpTypeText(arpTypeFromNud(nud)), text) << "NUD state " << nud;
}

TEST(ProcNetFallback, ParsesAndSorts)
{
    const char *text =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:0CEA 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 4711 1\n"
        "   1: 0100007F:0016 0200007F:D431 01 00000000:00000000 00:00000000 00000000     0        0 4712 1\n"
        "   2: 0100007F:0016 0100007F:D431 01 00000000:00000000 00:00000000 00000000     0        0 4713 1\n";
    auto rows = parseProcNet(text, Transport::Tcp);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].localAddress, ip("127.0.0.1"));
    EXPECT_EQ(rows[0].localPort, 3306);
    EXPECT_EQ(rows[0].state, TcpState::Listen);
    EXPECT_EQ(rows[0].inode, 4711u);
    sortSocketRows(rows);
    EXPECT_EQ(rows[0].localPort, 22);
    EXPECT_EQ(rows[0].remoteAddress, ip("127.0.0.1")); // same local end: remote decides
    EXPECT_EQ(rows[1].remoteAddress, ip("127.0.0.2"));
    EXPECT_EQ(rows[2].localPort, 3306);
}

TEST(ResolverFiles, NameServersDomainAndLeases)
{
    const ResolverConfig c = parseResolvConf("# comment\nsearch lan example.org\nnameserver 10.0.0.53\n"
                                             "nameserver 2001:db8::1\noptions ndots:2\n");
    // Only nameserver lines are collected, in file order and IPv6 included; the domain is the
    // first search entry.
    EXPECT_EQ(c.nameServers, (std::vector<std::string>{"10.0.0.53", "2001:db8::1"}));
    EXPECT_EQ(c.domain, "lan");

    const char *leases = "lease {\n  interface \"eth0\";\n  option dhcp-server-identifier 10.0.0.1;\n}\n"
                         "lease {\n  interface \"eth1\";\n  option dhcp-server-identifier 10.1.0.1;\n}\n"
                         "lease {\n  interface \"eth0\";\n  option dhcp-server-identifier 10.0.0.2;\n}\n";
    EXPECT_EQ(dhclientServer(leases, "eth0"), "10.0.0.2"); // the last lease counts
    EXPECT_EQ(dhclientServer(leases, "eth1"), "10.1.0.1");
    // An interface with no lease gives an empty string.
    EXPECT_EQ(dhclientServer(leases, "eth2"), "");
    // Returns the text after "KEY=" for the named key, passing over comments and other keys.
    EXPECT_EQ(stateFileValue("# networkd\nADDRESS=10.0.0.5\nSERVER_ADDRESS=10.0.0.1\n", "SERVER_ADDRESS"), "10.0.0.1");
}
