#include "sockettable.h"

#include "netlink.h"
#include "resolverconfig.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <tuple>

namespace umb {

namespace {

Query<std::vector<SocketRow>> diagTable(Transport transport)
{
    Query<std::vector<SocketRow>> q;
    NetlinkSocket nl(NETLINK_SOCK_DIAG);
    struct {
        nlmsghdr header;
        inet_diag_req_v2 body;
    } req{};
    req.header.nlmsg_len = sizeof req;
    req.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    req.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    req.body.sdiag_family = AF_INET;
    req.body.sdiag_protocol = transport == Transport::Tcp ? IPPROTO_TCP : IPPROTO_UDP;
    // All bits set asks for sockets in every state, listening ones included.
    req.body.idiag_states = ~0u;
    q.error = nl.request(&req, sizeof req, [&](const nlmsghdr &m) {
        // Replies of another type, or too short to hold an inet_diag_msg, are skipped so nothing
        // is read past the message.
        if (m.nlmsg_type != SOCK_DIAG_BY_FAMILY || m.nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
            return;
        inet_diag_msg d;
        std::memcpy(&d, NLMSG_DATA(&m), sizeof d);
        if (d.idiag_family != AF_INET)
            return;
        SocketRow row;
        // idiag_src[0] holds the IPv4 address in network order; the other words matter only for
        // IPv6.
        row.localAddress = d.id.idiag_src[0];
        // sock_diag delivers ports in network order; they are stored in host order.
        row.localPort = ntohs(d.id.idiag_sport);
        row.remoteAddress = d.id.idiag_dst[0];
        row.remotePort = ntohs(d.id.idiag_dport);
        row.state = tcpStateFromKernel(d.idiag_state);
        row.inode = d.idiag_inode;
        q.rows.push_back(row);
    });
    return q;
}

std::uint64_t hexValue(std::string_view s)
{
    std::uint64_t v = 0;
    // Empty or non-hex text leaves the value at 0.
    std::from_chars(s.data(), s.data() + s.size(), v, 16);
    return v;
}

// "0100007F:0016": the address as the kernel's 32-bit word in hex (so the
// word itself is the in_addr value), the port in host order.
bool parseEndpoint(std::string_view s, Ipv4 &address, std::uint16_t &port)
{
    const std::size_t colon = s.find(':');
    // Eight hex digits before ':' mark an IPv4 endpoint; the IPv6 tables use 32, so those lines
    // are rejected here.
    if (colon != 8)
        return false; // an IPv6 line
    address = static_cast<Ipv4>(hexValue(s.substr(0, colon)));
    port = static_cast<std::uint16_t>(hexValue(s.substr(colon + 1)));
    return true;
}

std::string programName(const std::string &pid)
{
    char buf[PATH_MAX];
    const std::string base = "/proc/" + pid;
    // One byte of the buffer is held back. readlink does not terminate the name, so the length n
    // is used instead, and a longer link is truncated.
    const ssize_t n = ::readlink((base + "/exe").c_str(), buf, sizeof buf - 1);
    if (n > 0) {
        std::string path(buf, static_cast<std::size_t>(n));
        // A replaced program file reads "/usr/bin/foo (deleted)".
        constexpr std::string_view deleted = " (deleted)";
        if (path.ends_with(deleted))
            path.resize(path.size() - deleted.size());
        // When there is no '/', rfind returns npos and npos + 1 wraps to 0, so the whole path is
        // returned.
        return path.substr(path.rfind('/') + 1);
    }
    // When exe cannot be read, the short command name from comm is used, stripped of its newline.
    std::string comm = readTextFile(base + "/comm");
    while (!comm.empty() && comm.back() == '\n')
        comm.pop_back();
    return comm;
}

} // namespace

std::vector<SocketRow> parseProcNet(std::string_view text, Transport transport)
{
    std::vector<SocketRow> rows;
    // Each pass starts one past a '\n', so a text without any newline yields no rows.
    std::size_t start = text.find('\n'); // skip the header line
    while (start != std::string_view::npos && start < text.size()) {
        ++start;
        std::size_t nl = text.find('\n', start);
        const std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl;
        std::vector<std::string_view> f;
        std::size_t i = 0;
        // Only the first ten blank-separated fields are collected; field 9 is the inode.
        while (i < line.size() && f.size() < 10) {
            while (i < line.size() && line[i] == ' ')
                ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ')
                ++j;
            if (j > i)
                f.push_back(line.substr(i, j - i));
            i = j;
        }
        if (f.size() < 10)
            continue;
        SocketRow row;
        if (!parseEndpoint(f[1], row.localAddress, row.localPort)
            || !parseEndpoint(f[2], row.remoteAddress, row.remotePort))
            continue;
        // UDP rows have no connection state and are marked Closed; for TCP, field 3 is the kernel
        // state in hex.
        row.state = transport == Transport::Tcp ? tcpStateFromKernel(static_cast<unsigned>(hexValue(f[3])))
                                                : TcpState::Closed;
        // A bad inode field leaves 0, which resolveOwners skips.
        std::from_chars(f[9].data(), f[9].data() + f[9].size(), row.inode);
        rows.push_back(row);
    }
    return rows;
}

void resolveOwners(std::vector<SocketRow> &rows)
{
    // Several rows can share one inode, so each inode maps to all of its rows.
    std::unordered_map<std::uint64_t, std::vector<SocketRow *>> wanted;
    for (SocketRow &row : rows)
        if (row.inode != 0)
            wanted[row.inode].push_back(&row);
    if (wanted.empty())
        return;

    DIR *proc = ::opendir("/proc");
    if (!proc)
        return;
    std::size_t found = 0;
    char link[64];
    constexpr std::string_view prefix = "socket:[";
    while (const dirent *p = ::readdir(proc)) {
        // Only names starting with 1-9, that is process ids, are scanned; "self" and other entries
        // are skipped.
        if (p->d_name[0] < '1' || p->d_name[0] > '9')
            continue;
        const std::string pid = p->d_name;
        const std::string fdDir = "/proc/" + pid + "/fd";
        DIR *fds = ::opendir(fdDir.c_str());
        if (!fds)
            continue; // gone, or not ours to look into
        std::string name;
        bool named = false;
        while (const dirent *f = ::readdir(fds)) {
            if (f->d_name[0] == '.')
                continue;
            // 64 bytes holds "socket:[" plus any 64-bit inode. Other links either fail the prefix
            // check or are too short for it.
            const ssize_t n = ::readlinkat(::dirfd(fds), f->d_name, link, sizeof link - 1);
            if (n <= static_cast<ssize_t>(prefix.size()) || std::string_view(link, prefix.size()) != prefix)
                continue;
            std::uint64_t inode = 0;
            std::from_chars(link + prefix.size(), link + n, inode);
            const auto it = wanted.find(inode);
            // The first process found for an inode keeps it: once a row has a pid, later holders
            // of the same socket are skipped.
            if (it == wanted.end() || it->second.front()->pid != 0)
                continue;
            if (!named) {
                // The program name is read once per process, and only when the process holds a
                // wanted socket.
                name = programName(pid);
                named = true;
            }
            std::uint32_t id = 0;
            std::from_chars(pid.data(), pid.data() + pid.size(), id);
            for (SocketRow *row : it->second) {
                row->pid = id;
                row->application = name;
            }
            ++found;
        }
        ::closedir(fds);
        // found grows once per inode, so the scan of /proc stops as soon as every wanted inode has
        // an owner.
        if (found == wanted.size())
            break;
    }
    ::closedir(proc);
}

void sortSocketRows(std::vector<SocketRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const SocketRow &a, const SocketRow &b) {
        return std::tuple(ntohl(a.localAddress), a.localPort, ntohl(a.remoteAddress), a.remotePort)
            < std::tuple(ntohl(b.localAddress), b.localPort, ntohl(b.remoteAddress), b.remotePort);
    });
}

Query<std::vector<SocketRow>> socketTable(Transport transport)
{
    auto q = diagTable(transport);
    // Any failure of the netlink dump leads to the text tables, not just a missing protocol
    // module.
    if (!q.ok()) {
        // No inet_diag for this protocol: the text tables of /proc/net.
        const char *file = transport == Transport::Tcp ? "tcp" : "udp";
        std::string text = readTextFile(std::string("/proc/thread-self/net/") + file);
        // An empty thread-self read falls back to the global table. If both are empty, the diag
        // error stays in q.
        if (text.empty())
            text = readTextFile(std::string("/proc/net/") + file);
        if (!text.empty()) {
            q.rows = parseProcNet(text, transport);
            q.error = 0;
        }
    }
    // Owners and order are filled in only for a successful query; a failed one keeps whatever rows
    // it had.
    if (q.ok()) {
        resolveOwners(q.rows);
        sortSocketRows(q.rows);
    }
    return q;
}

} // namespace umb
