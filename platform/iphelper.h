#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Our stand-in for the IP helper interface: the Linux network state read
// through rtnetlink, sock_diag, /proc/net and /sys/class/net.
//
// Every query answers with its rows and an errno (0 when it worked), so a
// report can show the system's message for a failed query and still write
// the other sections.
//
// Linux decisions, made once here:
// - Counters are the kernel's 64-bit ones (IFLA_STATS64); nothing is cut to
//   32 bits.
// - The interface type is the IANA ifType derived from the link type
//   (ARPHRD_*): Ethernet 6, wireless 71, loopback 24, PPP 23, SLIP 28,
//   tunnels 131, IEEE 1394 144, VLAN 135, anything else 1 (Other).
// - Admin status and oper status follow the interface MIB (RFC 2863): admin
//   1 up (IFF_UP), 2 down; oper 1 up, 2 down, 3 testing, 4 unknown, 5
//   dormant, 6 not present, 7 lower layer down. A link whose driver keeps no
//   operational state (IF_OPER_UNKNOWN: loopback, tun) counts as up while it
//   is running, as the kernel documentation says to read it.
// - Unicast packets: received = rx_packets - multicast; sent = tx_packets
//   (Linux counts no sent multicast apart).
// - Speed is /sys/class/net/NAME/speed (Mbit/s) in bit/s, 0 where the
//   driver reports none.
// - The description is the interface alias where one is set, otherwise the
//   name with the driver or link kind in brackets, e.g. "eth0 (virtio_net)".
namespace umb {

using Ipv4 = std::uint32_t; // network byte order, as in struct in_addr

template<typename T>
struct Query {
    T rows{};
    int error = 0; // errno; 0 when the query worked
    bool ok() const { return error == 0; }
};

struct IfRow {
    int index = 0;            // kernel interface index
    std::string name;
    std::string description;
    std::uint32_t type = 1;   // IANA ifType
    std::uint32_t mtu = 0;
    std::uint64_t speed = 0;  // bit/s
    std::vector<std::uint8_t> physAddress; // empty when the link has none
    std::uint32_t adminStatus = 2;
    std::uint32_t operStatus = 4;
    std::uint64_t inOctets = 0;
    std::uint64_t outOctets = 0;
    std::uint64_t inUcastPkts = 0;
    std::uint64_t outUcastPkts = 0;
    bool loopback = false;
};

struct AddressEntry {
    Ipv4 address = 0;
    Ipv4 mask = 0;
};

struct AdapterInfo {
    IfRow link;
    std::vector<AddressEntry> addresses; // IPv4, in the kernel's order
    std::string gateway;                 // first default gateway through it
    std::string dhcpServer;              // from a lease file, empty when none
    std::vector<std::string> dnsServers; // the link's own list, else the global one
};

struct NetworkParams {
    std::string hostName;
    std::string domainName;
    std::string scopeId;                 // NetBIOS scope: Linux has none, empty
    std::uint32_t nodeType = 0;          // NetBIOS node type: none on Linux, 0 "UNKNOWN"
    std::uint32_t routingEnabled = 0;    // /proc/sys/net/ipv4/ip_forward
    std::uint32_t proxyEnabled = 0;      // NetBIOS proxy: none on Linux
    std::uint32_t dnsEnabled = 0;        // 1 when the resolver has a name server
    std::vector<std::string> dnsServers;
};

// ARP entry types of the IP MIB.
enum class ArpType : std::uint32_t { Other = 1, Invalid = 2, Dynamic = 3, Static = 4 };

struct ArpRow {
    int index = 0;
    std::vector<std::uint8_t> physAddress;
    Ipv4 address = 0;
    ArpType type = ArpType::Other;
};

// TCP states as the TCP MIB numbers them (1 closed ... 12 delete_tcb).
enum class TcpState : std::uint32_t {
    Closed = 1, Listen, SynSent, SynRcvd, Established, FinWait1, FinWait2,
    CloseWait, Closing, LastAck, TimeWait, DeleteTcb
};

struct SocketRow {
    Ipv4 localAddress = 0;
    std::uint16_t localPort = 0; // host order
    Ipv4 remoteAddress = 0;
    std::uint16_t remotePort = 0;
    TcpState state = TcpState::Closed; // TCP only
    std::uint64_t inode = 0;
    std::uint32_t pid = 0;       // 0 where no process owns it (or it is not ours to see)
    std::string application;     // the program's file name, empty when unknown
};

// Kernel state numbers (TCP_ESTABLISHED = 1 ...) onto the TCP MIB.
TcpState tcpStateFromKernel(unsigned kernelState);
// Neighbour states (NUD_*) onto the ARP entry types.
ArpType arpTypeFromNud(unsigned nudState);
// Link types (ARPHRD_*) onto IANA ifType; wireless and kind refine Ethernet.
std::uint32_t ianaTypeFromLink(unsigned arphrd, bool wireless, const std::string &kind);
// IF_OPER_* onto the interface MIB's ifOperStatus.
std::uint32_t operStatusFromKernel(unsigned operState, bool running);

// The interface table, in the kernel's order (ascending index), loopback included.
Query<std::vector<IfRow>> interfaceTable();
// One row by kernel index; false (row untouched) when the query fails.
bool readInterfaceRow(int index, IfRow &row);
// IPv4 addresses per interface index.
Query<std::vector<std::pair<int, AddressEntry>>> ipv4Addresses();
// IPv4 routes of the main table: (output interface, gateway or 0, prefix length).
struct RouteRow {
    int outIndex = 0;
    Ipv4 gateway = 0;
    unsigned prefixLength = 0;
};
Query<std::vector<RouteRow>> ipv4Routes();
// Adapters: the interface table without loopback, with addresses, gateway,
// DHCP server and DNS servers.
Query<std::vector<AdapterInfo>> adapters();
Query<NetworkParams> networkParams();
// The IPv4 neighbour table in the kernel's order.
Query<std::vector<ArpRow>> arpTable();

// Text of an errno as reports show it: no trailing blanks, control
// characters or full stops.
std::string systemMessage(int error);

} // namespace umb
