/*
 * Turns the text of the kernel's snmp statistics file into a two-level map from protocol name to
 * counter name to value, then reads fixed MIB fields from it. parseSnmp pairs each names line with
 * the values line that follows it for the same protocol. systemSnmp reads the file of the calling
 * thread's namespace and falls back to the global one. The *StatsFrom functions look up each field
 * by name, so a missing protocol or counter reads 0.
 */
#include "snmpstats.h"

#include "resolverconfig.h"
#include "textfields.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <vector>

namespace umb {

namespace {

std::int64_t value(const SnmpTable &table, std::string_view proto, std::string_view name)
{
    // Lookups by string_view need no temporary std::string because both map levels use the
    // transparent std::less<>.
    const auto p = table.find(proto);
    if (p == table.end())
        return 0;
    const auto v = p->second.find(name);
    return v == p->second.end() ? 0 : v->second;
}

std::uint64_t counter(const SnmpTable &table, std::string_view proto, std::string_view name)
{
    // Casts the stored signed value back, so a counter above INT64_MAX that was stored through the
    // unsigned parse returns its original unsigned value.
    return static_cast<std::uint64_t>(value(table, proto, name));
}

} // namespace

SnmpTable parseSnmp(std::string_view text)
{
    SnmpTable table;
    std::vector<std::string_view> header;
    std::string_view headerProto;
    forEachLine(text, [&](std::string_view line) {
        const auto f = words(line);
        // Blank lines, and lines whose first word does not end in ':', are ignored.
        if (f.empty() || !f[0].ends_with(':'))
            return;
        const std::string_view proto = f[0].substr(0, f[0].size() - 1);
        // A values line follows its names line; numbers tell them apart.
        std::int64_t probe = 0;
        // Only the first field after the prefix is tested: "Tcp: RtoAlgorithm ..." is a names line
        // and "Tcp: 1 200 ..." is a values line. A line holding just the prefix counts as a names
        // line.
        const bool numeric = f.size() > 1
            && std::from_chars(f[1].data(), f[1].data() + f[1].size(), probe).ec == std::errc();
        if (!numeric) {
            header = f;
            headerProto = proto;
            return;
        }
        // A values line must follow a names line of the same protocol. The names are cleared after
        // use, so a second values line in a row fills nothing.
        if (proto != headerProto)
            return;
        auto &row = table[std::string(proto)];
        // Columns pair up by position within the two lines, and index 0 is the "Tcp:" prefix in
        // both. Values beyond the last name are dropped.
        for (std::size_t i = 1; i < f.size() && i < header.size(); ++i) {
            std::int64_t v = 0;
            // Counters above INT64_MAX do not occur; unsigned text still parses.
            if (std::from_chars(f[i].data(), f[i].data() + f[i].size(), v).ec != std::errc()) {
                std::uint64_t u = 0;
                // If this parse fails as well, for example on non-numeric text, u stays 0 and the
                // column is stored as 0.
                std::from_chars(f[i].data(), f[i].data() + f[i].size(), u);
                v = static_cast<std::int64_t>(u);
            }
            row[std::string(header[i])] = v;
        }
        header.clear();
    });
    return table;
}

Query<SnmpTable> systemSnmp()
{
    Query<SnmpTable> q;
    // The thread-self file reflects the calling thread's network namespace; /proc/net/snmp is
    // tried only when it cannot be opened.
    for (const char *path : {"/proc/thread-self/net/snmp", "/proc/net/snmp"}) {
        std::ifstream in(path);
        if (!in) {
            // Falls back to ENOENT when errno is 0, so a failed open always leaves a nonzero
            // error. A later successful path resets it to 0.
            q.error = errno ? errno : ENOENT;
            continue;
        }
        q.error = 0;
        q.rows = parseSnmp(readTextFile(path));
        return q;
    }
    return q;
}

TcpStats tcpStatsFrom(const SnmpTable &t)
{
    TcpStats s;
    // The RTO fields and MaxConn go through value() and keep their sign, so MaxConn's -1 survives;
    // the rest are unsigned counters.
    s.rtoAlgorithm = value(t, "Tcp", "RtoAlgorithm");
    s.rtoMin = value(t, "Tcp", "RtoMin");
    s.rtoMax = value(t, "Tcp", "RtoMax");
    s.maxConn = value(t, "Tcp", "MaxConn");
    s.activeOpens = counter(t, "Tcp", "ActiveOpens");
    s.passiveOpens = counter(t, "Tcp", "PassiveOpens");
    s.attemptFails = counter(t, "Tcp", "AttemptFails");
    s.estabResets = counter(t, "Tcp", "EstabResets");
    s.currEstab = counter(t, "Tcp", "CurrEstab");
    s.inSegs = counter(t, "Tcp", "InSegs");
    s.outSegs = counter(t, "Tcp", "OutSegs");
    s.retransSegs = counter(t, "Tcp", "RetransSegs");
    s.inErrs = counter(t, "Tcp", "InErrs");
    s.outRsts = counter(t, "Tcp", "OutRsts");
    return s;
}

UdpStats udpStatsFrom(const SnmpTable &t)
{
    UdpStats s;
    s.inDatagrams = counter(t, "Udp", "InDatagrams");
    s.outDatagrams = counter(t, "Udp", "OutDatagrams");
    s.noPorts = counter(t, "Udp", "NoPorts");
    s.inErrors = counter(t, "Udp", "InErrors");
    return s;
}

IpStats ipStatsFrom(const SnmpTable &t)
{
    IpStats s;
    // Overwrites the struct default of 2 even when the table has no Ip entry, in which case
    // forwarding becomes 0.
    s.forwarding = counter(t, "Ip", "Forwarding");
    s.defaultTtl = counter(t, "Ip", "DefaultTTL");
    s.inReceives = counter(t, "Ip", "InReceives");
    s.inHdrErrors = counter(t, "Ip", "InHdrErrors");
    s.inAddrErrors = counter(t, "Ip", "InAddrErrors");
    s.forwDatagrams = counter(t, "Ip", "ForwDatagrams");
    s.inUnknownProtos = counter(t, "Ip", "InUnknownProtos");
    s.inDiscards = counter(t, "Ip", "InDiscards");
    s.inDelivers = counter(t, "Ip", "InDelivers");
    s.outRequests = counter(t, "Ip", "OutRequests");
    s.outDiscards = counter(t, "Ip", "OutDiscards");
    s.outNoRoutes = counter(t, "Ip", "OutNoRoutes");
    s.reasmTimeout = counter(t, "Ip", "ReasmTimeout");
    s.reasmReqds = counter(t, "Ip", "ReasmReqds");
    s.reasmOks = counter(t, "Ip", "ReasmOKs");
    s.reasmFails = counter(t, "Ip", "ReasmFails");
    s.fragOks = counter(t, "Ip", "FragOKs");
    s.fragFails = counter(t, "Ip", "FragFails");
    s.fragCreates = counter(t, "Ip", "FragCreates");
    return s;
}

} // namespace umb
