/*
 * Builds interface, address, route, neighbour and adapter tables on Linux from rtnetlink dumps
 * plus sysfs and proc files. Each table function opens a NETLINK_ROUTE socket and sends a request
 * built by dumpRequest. A callback then parses each reply message and collects rows into a Query
 * whose error holds the request's result. interfaceTable parses links with parseLink and adds
 * sysfs facts only after the request returns. adapters() joins the link, address and route tables
 * by interface index and adds resolver data. Small mapping functions turn kernel codes into the
 * enum and number values the rows carry.
 */
#include "iphelper.h"

#include "netlink.h"
#include "resolverconfig.h"

#include <arpa/inet.h>
#include <linux/if.h>
#include <linux/if_arp.h>
#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

namespace umb {

namespace {

// The header and body are laid out as one struct, sent as one buffer of sizeof the whole request.
template<typename Body>
struct Request {
    nlmsghdr header;
    Body body;
};

template<typename Body>
Request<Body> dumpRequest(unsigned short type, unsigned char family)
{
    // The body is zeroed, so every filter field but the family stays empty, and NLM_F_DUMP asks
    // for every object. The one-byte copy sets the first field, which in ifinfomsg, ifaddrmsg,
    // rtmsg and ndmsg is the family.
    Request<Body> r{};
    r.header.nlmsg_len = NLMSG_LENGTH(sizeof(Body));
    r.header.nlmsg_type = type;
    r.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    std::memcpy(&r.body, &family, 1); // every rtnetlink header starts with its family
    return r;
}

template<typename Body>
const Body &bodyOf(const nlmsghdr &m)
{
    // Reads the body at NLMSG_DATA. Callers check the message type first so that the payload
    // really is that struct.
    return *reinterpret_cast<const Body *>(NLMSG_DATA(&m));
}

Ipv4 maskFromPrefix(unsigned prefix)
{
    // For prefix 24: 32 - 24 = 8, (1 << 8) - 1 = 0xff, and its inverse is 0xffffff00, which htonl
    // puts in network order. Prefixes 0 and 32 or more are handled apart because shifting a 32-bit
    // value by 32 is undefined.
    const std::uint32_t host = prefix == 0 ? 0 : prefix >= 32 ? 0xffffffffu : ~((1u << (32 - prefix)) - 1);
    return htonl(host);
}

std::string sysfsValue(const std::string &name, const char *file)
{
    // Trailing newlines and spaces are cut from the sysfs text.
    std::string v = readTextFile("/sys/class/net/" + name + "/" + file);
    while (!v.empty() && (v.back() == '\n' || v.back() == ' '))
        v.pop_back();
    return v;
}

std::string driverName(const std::string &name)
{
    std::error_code ec;
    // The driver entry is a symlink whose last path part is the driver name. Any error gives an
    // empty name.
    const auto target = std::filesystem::read_symlink("/sys/class/net/" + name + "/device/driver", ec);
    return ec ? std::string() : target.filename().string();
}

// Fills the parts of a row that only sysfs holds.
void addSysfsFacts(IfRow &row, const std::string &kind, unsigned arphrd)
{
    std::error_code ec;
    // Either sysfs entry marks the link as wireless for the type mapping.
    const bool wireless = std::filesystem::exists("/sys/class/net/" + row.name + "/wireless", ec)
        || std::filesystem::exists("/sys/class/net/" + row.name + "/phy80211", ec);
    row.type = ianaTypeFromLink(arphrd, wireless, kind);
    const std::string speed = sysfsValue(row.name, "speed");
    char *end = nullptr;
    // The speed file holds Mbit/s. Empty, zero or negative text gives 0; otherwise the value is
    // scaled to bit/s, so "1000" becomes 1000000000.
    const long long mbit = speed.empty() ? 0 : std::strtoll(speed.c_str(), &end, 10);
    row.speed = mbit > 0 ? static_cast<std::uint64_t>(mbit) * 1000000u : 0;
    // Without an alias, the description is "name (driver)", falling back to the link kind, then
    // "loopback", then the bare name, for example "eth0.5 (vlan)".
    if (row.description.empty()) {
        std::string what = driverName(row.name);
        if (what.empty())
            what = kind;
        if (what.empty() && row.loopback)
            what = "loopback";
        row.description = what.empty() ? row.name : row.name + " (" + what + ")";
    }
}

// Handles only RTM_NEWLINK; other messages return false and the caller skips them. Admin status is
// 1 with IFF_UP set, else 2. The address and description are cleared so only this message's
// attributes fill them.
bool parseLink(const nlmsghdr &m, IfRow &row, std::string &kind, unsigned &arphrd)
{
    if (m.nlmsg_type != RTM_NEWLINK)
        return false;
    const auto &info = bodyOf<ifinfomsg>(m);
    row.index = info.ifi_index;
    arphrd = info.ifi_type;
    row.loopback = (info.ifi_flags & IFF_LOOPBACK) != 0;
    row.adminStatus = (info.ifi_flags & IFF_UP) ? 1 : 2;
    unsigned operState = IF_OPER_UNKNOWN;
    bool haveStats64 = false;
    row.physAddress.clear();
    row.description.clear();
    forEachAttribute(m, sizeof(ifinfomsg), [&](unsigned short type, std::string_view p) {
        switch (type) {
        case IFLA_IFNAME: row.name = attributeString(p); break;
        case IFLA_MTU: row.mtu = attributeValue<std::uint32_t>(p); break;
        case IFLA_ADDRESS: row.physAddress.assign(p.begin(), p.end()); break;
        case IFLA_OPERSTATE: operState = attributeValue<std::uint8_t>(p); break;
        case IFLA_IFALIAS: row.description = attributeString(p); break;
        case IFLA_STATS64: {
            const auto s = attributeValue<rtnl_link_stats64>(p);
            row.inOctets = s.rx_bytes;
            row.outOctets = s.tx_bytes;
            // Unicast packets are the received count minus the multicast count, clamped so a
            // larger multicast count gives 0 instead of wrapping. Once 64-bit stats are seen,
            // later 32-bit ones are ignored; 64-bit ones arriving later overwrite them.
            row.inUcastPkts = s.rx_packets - std::min<std::uint64_t>(s.multicast, s.rx_packets);
            row.outUcastPkts = s.tx_packets;
            haveStats64 = true;
            break;
        }
        case IFLA_STATS:
            if (!haveStats64) {
                const auto s = attributeValue<rtnl_link_stats>(p);
                row.inOctets = s.rx_bytes;
                row.outOctets = s.tx_bytes;
                row.inUcastPkts = s.rx_packets - std::min(s.multicast, s.rx_packets);
                row.outUcastPkts = s.tx_packets;
            }
            break;
        case IFLA_LINKINFO:
            // IFLA_LINKINFO holds nested attributes; only the kind string, such as "vlan", is
            // taken.
            forEachAttribute(p.data(), p.size(), [&](unsigned short t, std::string_view q) {
                if (t == IFLA_INFO_KIND)
                    kind = attributeString(q);
            });
            break;
        default: break;
        }
    });
    // The loopback "address" is six zero bytes; the MIB gives it none.
    if (row.loopback)
        row.physAddress.clear();
    // Hardware addresses longer than eight bytes are cut to eight.
    if (row.physAddress.size() > 8)
        row.physAddress.resize(8);
    // An operstate missing from the mapping, IF_OPER_UNKNOWN included, falls back to the
    // IFF_RUNNING flag.
    row.operStatus = operStatusFromKernel(operState, (info.ifi_flags & IFF_RUNNING) != 0);
    return true;
}

} // namespace

// Each kernel state number maps to a TcpState, and 12 maps like 3. Numbers outside 1 to 12 give
// the enum value 0.
TcpState tcpStateFromKernel(unsigned s)
{
    switch (s) {
    case 1: return TcpState::Established;  // TCP_ESTABLISHED
    case 2: return TcpState::SynSent;
    case 3: return TcpState::SynRcvd;      // TCP_SYN_RECV
    case 4: return TcpState::FinWait1;
    case 5: return TcpState::FinWait2;
    case 6: return TcpState::TimeWait;
    case 7: return TcpState::Closed;       // TCP_CLOSE
    case 8: return TcpState::CloseWait;
    case 9: return TcpState::LastAck;
    case 10: return TcpState::Listen;
    case 11: return TcpState::Closing;
    case 12: return TcpState::SynRcvd;     // TCP_NEW_SYN_RECV: a request not yet a socket
    default: return static_cast<TcpState>(0);
    }
}

ArpType arpTypeFromNud(unsigned nud)
{
    // The flags are checked in priority order, so NUD_PERMANENT wins even when other bits are set
    // too.
    if (nud & NUD_PERMANENT)
        return ArpType::Static;
    if (nud & NUD_NOARP)
        return ArpType::Other;
    if (nud & (NUD_REACHABLE | NUD_STALE | NUD_DELAY | NUD_PROBE))
        return ArpType::Dynamic;
    return ArpType::Invalid; // NUD_INCOMPLETE, NUD_FAILED, NUD_NONE
}

std::uint32_t ianaTypeFromLink(unsigned arphrd, bool wireless, const std::string &kind)
{
    // The "vlan" kind wins over any hardware type. Ethernet links that have wireless sysfs entries
    // get the wireless number, and unlisted types get 1.
    if (kind == "vlan")
        return 135;
    switch (arphrd) {
    case ARPHRD_ETHER: return wireless ? 71 : 6;
    case ARPHRD_LOOPBACK: return 24;
    case ARPHRD_PPP: return 23;
    case ARPHRD_SLIP: case ARPHRD_CSLIP: case ARPHRD_SLIP6: case ARPHRD_CSLIP6: return 28;
    case ARPHRD_IEEE80211: case ARPHRD_IEEE80211_PRISM: case ARPHRD_IEEE80211_RADIOTAP: return 71;
    case ARPHRD_TUNNEL: case ARPHRD_TUNNEL6: case ARPHRD_SIT: case ARPHRD_IPGRE:
    case ARPHRD_IP6GRE: case ARPHRD_NONE: return 131;
    case ARPHRD_IEEE1394: return 144;
    case ARPHRD_FDDI: return 15;
    case ARPHRD_ATM: return 37;
    case ARPHRD_HDLC: return 118;
    case ARPHRD_X25: return 5;
    case ARPHRD_FCPP: case ARPHRD_FCAL: case ARPHRD_FCPL: case ARPHRD_FCFABRIC: return 56;
    default: return 1;
    }
}

std::uint32_t operStatusFromKernel(unsigned s, bool running)
{
    switch (s) {
    case IF_OPER_UP: return 1;
    case IF_OPER_DOWN: return 2;
    case IF_OPER_TESTING: return 3;
    case IF_OPER_DORMANT: return 5;
    case IF_OPER_NOTPRESENT: return 6;
    case IF_OPER_LOWERLAYERDOWN: return 7;
    // Unlisted states give 1 while the link is running, else 4.
    default: return running ? 1 : 4;
    }
}

// Trailing spaces, periods and control characters are cut from the strerror text, so a message
// ending in "." comes back bare.
std::string systemMessage(int error)
{
    std::string text = std::strerror(error);
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        if (c == ' ' || c == '.' || c < 0x20)
            text.pop_back();
        else
            break;
    }
    return text;
}

Query<std::vector<IfRow>> interfaceTable()
{
    Query<std::vector<IfRow>> q;
    NetlinkSocket nl(NETLINK_ROUTE);
    auto req = dumpRequest<ifinfomsg>(RTM_GETLINK, AF_UNSPEC);
    // Holds each link's kind and hardware type in the same order as q.rows, so index i pairs them
    // up for the sysfs pass after the request.
    std::vector<std::pair<std::string, unsigned>> extra;
    q.error = nl.request(&req, sizeof req, [&](const nlmsghdr &m) {
        IfRow row;
        std::string kind;
        unsigned arphrd = 0;
        if (parseLink(m, row, kind, arphrd)) {
            q.rows.push_back(std::move(row));
            extra.emplace_back(kind, arphrd);
        }
    });
    // Rows parsed before an error are still completed and returned alongside q.error.
    for (std::size_t i = 0; i < q.rows.size(); ++i)
        addSysfsFacts(q.rows[i], extra[i].first, extra[i].second);
    return q;
}

// Sends a non-dump request for one index. row is replaced only on success, so on failure the
// caller's row is left as it was. An index of 0 or below is refused without a request.
bool readInterfaceRow(int index, IfRow &row)
{
    if (index <= 0)
        return false;
    NetlinkSocket nl(NETLINK_ROUTE);
    Request<ifinfomsg> req{};
    req.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifinfomsg));
    req.header.nlmsg_type = RTM_GETLINK;
    req.header.nlmsg_flags = NLM_F_REQUEST;
    req.body.ifi_family = AF_UNSPEC;
    req.body.ifi_index = index;
    IfRow fresh;
    std::string kind;
    unsigned arphrd = 0;
    bool got = false;
    const int error = nl.request(&req, sizeof req, [&](const nlmsghdr &m) {
        got = parseLink(m, fresh, kind, arphrd);
    });
    if (error != 0 || !got)
        return false;
    addSysfsFacts(fresh, kind, arphrd);
    row = std::move(fresh);
    return true;
}

Query<std::vector<std::pair<int, AddressEntry>>> ipv4Addresses()
{
    Query<std::vector<std::pair<int, AddressEntry>>> q;
    NetlinkSocket nl(NETLINK_ROUTE);
    auto req = dumpRequest<ifaddrmsg>(RTM_GETADDR, AF_INET);
    q.error = nl.request(&req, sizeof req, [&](const nlmsghdr &m) {
        if (m.nlmsg_type != RTM_NEWADDR)
            return;
        const auto &a = bodyOf<ifaddrmsg>(m);
        if (a.ifa_family != AF_INET)
            return;
        std::optional<Ipv4> local, address;
        forEachAttribute(m, sizeof(ifaddrmsg), [&](unsigned short type, std::string_view p) {
            if (type == IFA_LOCAL)
                local = attributeValue<Ipv4>(p);
            else if (type == IFA_ADDRESS)
                address = attributeValue<Ipv4>(p);
        });
        AddressEntry e;
        // IFA_LOCAL is preferred over IFA_ADDRESS; with neither, the address is 0.
        e.address = local ? *local : address.value_or(0);
        e.mask = maskFromPrefix(a.ifa_prefixlen);
        q.rows.emplace_back(static_cast<int>(a.ifa_index), e);
    });
    return q;
}

Query<std::vector<RouteRow>> ipv4Routes()
{
    Query<std::vector<RouteRow>> q;
    NetlinkSocket nl(NETLINK_ROUTE);
    auto req = dumpRequest<rtmsg>(RTM_GETROUTE, AF_INET);
    q.error = nl.request(&req, sizeof req, [&](const nlmsghdr &m) {
        if (m.nlmsg_type != RTM_NEWROUTE)
            return;
        const auto &r = bodyOf<rtmsg>(m);
        // An RTA_TABLE attribute replaces the table byte from the header. Only unicast routes of
        // the main table are kept.
        unsigned table = r.rtm_table;
        RouteRow row;
        row.prefixLength = r.rtm_dst_len;
        forEachAttribute(m, sizeof(rtmsg), [&](unsigned short type, std::string_view p) {
            switch (type) {
            case RTA_TABLE: table = attributeValue<std::uint32_t>(p); break;
            case RTA_OIF: row.outIndex = attributeValue<std::int32_t>(p); break;
            case RTA_GATEWAY: row.gateway = attributeValue<Ipv4>(p); break;
            case RTA_MULTIPATH:
                // First next hop of a multipath route: its interface and gateway.
                if (p.size() >= sizeof(rtnexthop) && row.outIndex == 0) {
                    const auto nh = attributeValue<rtnexthop>(p);
                    row.outIndex = nh.rtnh_ifindex;
                    // rtnh_len is clamped to the attribute size so the nested parse stays inside
                    // it; the next hop's own attributes follow its RTNH_LENGTH(0) header.
                    const std::size_t len = std::min<std::size_t>(nh.rtnh_len, p.size());
                    if (len > RTNH_LENGTH(0))
                        forEachAttribute(p.data() + RTNH_LENGTH(0), len - RTNH_LENGTH(0),
                                         [&](unsigned short t, std::string_view v) {
                                             if (t == RTA_GATEWAY)
                                                 row.gateway = attributeValue<Ipv4>(v);
                                         });
                }
                break;
            default: break;
            }
        });
        if (table == RT_TABLE_MAIN && r.rtm_type == RTN_UNICAST)
            q.rows.push_back(row);
    });
    return q;
}

namespace {
std::string ipv4Text(Ipv4 a)
{
    // The buffer is zeroed and sized for any IPv4 dotted text.
    char buf[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, buf, sizeof buf);
    return buf;
}
} // namespace

// Fails as a whole only when the link table fails. Errors in the address or route query just leave
// those parts empty. Loopback links are skipped.
Query<std::vector<AdapterInfo>> adapters()
{
    Query<std::vector<AdapterInfo>> q;
    auto links = interfaceTable();
    if (!links.ok()) {
        q.error = links.error;
        return q;
    }
    const auto addresses = ipv4Addresses();
    const auto routes = ipv4Routes();
    const ResolverConfig resolver = systemResolver();
    for (IfRow &link : links.rows) {
        if (link.loopback)
            continue;
        AdapterInfo a;
        for (const auto &[index, entry] : addresses.rows)
            if (index == link.index)
                a.addresses.push_back(entry);
        for (const RouteRow &r : routes.rows)
            if (r.outIndex == link.index && r.prefixLength == 0 && r.gateway != 0) {
                a.gateway = ipv4Text(r.gateway);
                break;
            }
        a.dhcpServer = dhcpServer(link.index, link.name);
        a.dnsServers = linkNameServers(link.index);
        // Per-link name servers win; without them the system resolver's list is used.
        if (a.dnsServers.empty())
            a.dnsServers = resolver.nameServers;
        a.link = std::move(link);
        q.rows.push_back(std::move(a));
    }
    return q;
}

Query<NetworkParams> networkParams()
{
    Query<NetworkParams> q;
    utsname u{};
    if (::uname(&u) != 0) {
        q.error = errno;
        return q;
    }
    const std::string node = u.nodename;
    const std::size_t dot = node.find('.');
    // The host name is the node name up to the first dot; the domain comes from the resolver, else
    // from the rest of the node name.
    q.rows.hostName = node.substr(0, dot);
    const ResolverConfig resolver = systemResolver();
    q.rows.domainName = resolver.domain;
    if (q.rows.domainName.empty() && dot != std::string::npos)
        q.rows.domainName = node.substr(dot + 1);
    std::string forward;
    // The per-thread path is tried before the global one. Forwarding counts as on only when the
    // text starts with '1'.
    for (const char *path : {"/proc/thread-self/sys/net/ipv4/ip_forward", "/proc/sys/net/ipv4/ip_forward"}) {
        forward = readTextFile(path);
        if (!forward.empty())
            break;
    }
    q.rows.routingEnabled = !forward.empty() && forward[0] == '1' ? 1 : 0;
    q.rows.dnsServers = resolver.nameServers;
    q.rows.dnsEnabled = resolver.nameServers.empty() ? 0 : 1;
    return q;
}

Query<std::vector<ArpRow>> arpTable()
{
    Query<std::vector<ArpRow>> q;
    NetlinkSocket nl(NETLINK_ROUTE);
    auto req = dumpRequest<ndmsg>(RTM_GETNEIGH, AF_INET);
    q.error = nl.request(&req, sizeof req, [&](const nlmsghdr &m) {
        if (m.nlmsg_type != RTM_NEWNEIGH)
            return;
        const auto &n = bodyOf<ndmsg>(m);
        if (n.ndm_family != AF_INET)
            return;
        ArpRow row;
        row.index = n.ndm_ifindex;
        row.type = arpTypeFromNud(n.ndm_state);
        forEachAttribute(m, sizeof(ndmsg), [&](unsigned short type, std::string_view p) {
            if (type == NDA_DST)
                row.address = attributeValue<Ipv4>(p);
            else if (type == NDA_LLADDR)
                row.physAddress.assign(p.begin(), p.begin() + std::min<std::size_t>(p.size(), 8));
        });
        q.rows.push_back(std::move(row));
    });
    return q;
}

} // namespace umb
