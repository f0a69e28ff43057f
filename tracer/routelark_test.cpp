// The routelark program end to end: options, hostile input, real routes
// through network namespaces and scripted routes on a TUN device, both ICMP
// socket kinds and the privileges a normal user needs.

#include "namespaceroute.h"
#include "netnamespace.h"
#include "process.h"
#include "tunroute.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <thread>

namespace umb {
namespace {

using test::NetNamespace;
using test::ProcessResult;
using test::runProcess;

const std::string routelark = UMB_ROUTELARK;
const std::string responder = UMB_TUNRESPONDER;
// Probes nobody answers give up after this instead of five seconds.
const std::string shortTimeout = "UMB_TEST_PROBE_TIMEOUT_MS=300";

// Runs the program inside the namespace through "ip netns exec"; runAs is placed between that
// prefix and the program, so it can wrap the program in another command that changes its user.
ProcessResult routelarkIn(const NetNamespace &ns, const std::vector<std::string> &args,
                          const std::vector<std::string> &env = {}, const std::vector<std::string> &runAs = {})
{
    std::vector<std::string> argv = {"ip", "netns", "exec", ns.name()};
    argv.insert(argv.end(), runAs.begin(), runAs.end());
    argv.push_back(routelark);
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, 60000, env);
}

// Times vary; their width does not: "\t" and six places before " ms".
std::string withoutTimes(const std::string &log)
{
    // Only probe times match: a timeout column "\t    *     " contains a star, so it stays as it
    // is. "\t    12 ms" becomes "\tT".
    static const std::regex time("\t[ 0-9]{6} ms");
    return std::regex_replace(log, time, "\tT");
}

// Splits at each newline; a final newline does not add an empty line at the end.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The do/while(0) makes the macro a single statement; an empty reason means namespaces can be
// used, and anything else skips the test with that reason as the message.
#define SKIP_WITHOUT_NAMESPACES()                                                                                      \
    do {                                                                                                               \
        const std::string why = NetNamespace::unavailableReason();                                                     \
        if (!why.empty())                                                                                              \
            GTEST_SKIP() << why;                                                                                       \
    } while (0)

// ---- options -------------------------------------------------------------

struct OptionCase {
    const char *name;
    std::vector<std::string> args;
};

// gtest prints the parameter by its name instead of as a dump of its bytes.
void PrintTo(const OptionCase &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedOptions : public ::testing::TestWithParam<OptionCase> {};

// Refused before any lookup or probe, so these run without a namespace.
TEST_P(RefusedOptions, ClearMessageAndExitStatus2)
{
    std::vector<std::string> argv = {routelark};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    const ProcessResult r = runProcess(argv, 10000);
    // Status 2 on every refused option, with nothing on stdout and a "routelark: " message on
    // stderr.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("routelark: "), std::string::npos) << r.err;
}

// The accepted hop range is 5 to 50, so 4 and 51 lie just outside it on each side; the name after
// each case becomes the test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedOptions,
    ::testing::Values(OptionCase{"HopsBelowFive", {"--trace", "127.0.0.1", "--hops", "4"}},
                      OptionCase{"HopsAboveFifty", {"--trace", "127.0.0.1", "--hops", "51"}},
                      OptionCase{"HopsNotANumber", {"--trace", "127.0.0.1", "--hops", "ten"}},
                      OptionCase{"HopsTrailingGarbage", {"--trace", "127.0.0.1", "--hops=10x"}},
                      OptionCase{"HopsNegative", {"--trace", "127.0.0.1", "--hops", "-30"}},
                      OptionCase{"HopsHuge", {"--trace", "127.0.0.1", "--hops", "4294967326"}},
                      OptionCase{"HopsWithoutValue", {"--trace", "127.0.0.1", "--hops"}},
                      OptionCase{"TraceWithoutHost", {"--trace"}},
                      OptionCase{"HopsWithoutTrace", {"--hops", "10"}},
                      OptionCase{"UnknownOption", {"--frobnicate"}}),
    [](const auto &info) { return info.param.name; });

TEST(RoutelarkHelp, ListsTheOptions)
{
    const ProcessResult r = runProcess({routelark, "--help"}, 10000);
    EXPECT_EQ(r.exitCode, 0);
    // The help goes to stdout with status 0, and it mentions the two privilege routes,
    // ping_group_range and cap_net_raw.
    for (const char *option : {"--trace HOST", "--hops N", "--rtf FILE", "ping_group_range", "cap_net_raw"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// The headless path must not pay for what it does not use: the window
// (Qt) and the address lookups (libcurl) are modules loaded on demand.
TEST(RoutelarkStart, LinksNeitherQtNorCurl)
{
    const ProcessResult r = runProcess({"readelf", "-d", routelark}, 10000);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Requiring at least one NEEDED entry shows that readelf listed the dependencies, so the
    // absence checks below are not passing on empty output.
    EXPECT_NE(r.out.find("(NEEDED)"), std::string::npos);
    for (const char *heavy : {"libQt6", "libcurl"})
        EXPECT_EQ(r.out.find(heavy), std::string::npos) << heavy;
}

// ---- hostile host names ----------------------------------------------------

struct HostCase {
    const char *name;
    std::string host;
    std::string message;
};

void PrintTo(const HostCase &c, std::ostream *os)
{
    *os << c.name;
}

class HostileHost : public ::testing::TestWithParam<HostCase> {};

// The resolver's message is the log's only line; nothing hangs or crashes.
// Run in a namespace whose resolv.conf points at its own loopback, so no
// query leaves the test.
TEST_P(HostileHost, OneMessageAndFailure)
{
    SKIP_WITHOUT_NAMESPACES();
    NetNamespace ns("host");
    ASSERT_TRUE(ns.ok()) << ns.error();
    // Five hops, the smallest count allowed, since the trace is expected to end at the lookup
    // anyway.
    const ProcessResult r = routelarkIn(ns, {"--trace", GetParam().host, "--hops", "5"});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    // The resolver's error appears on stdout, not stderr, followed by a single newline and status
    // 1.
    EXPECT_EQ(r.out, GetParam().message + "\n");
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Input, HostileHost,
    ::testing::Values(HostCase{"Empty", "", "Name or service not known"},
                      HostCase{"ThreeHundredCharacters", std::string(300, 'a'), "Name or service not known"},
                      HostCase{"LongDottedName", std::string(120, 'b') + "." + std::string(150, 'c'),
                               "Name or service not known"},
                      HostCase{"IPv6Literal", "::1", "Address family for hostname not supported"},
                      HostCase{"Garbage", "@@@###\t\x01", "Name or service not known"},
                      HostCase{"BadDottedAddress", "256.1.1.1", "Name or service not known"}),
    [](const auto &info) { return info.param.name; });

// ---- a real route ------------------------------------------------------------

enum class Socket { Datagram, Raw };

class RealRoute : public ::testing::TestWithParam<Socket> {};

// source -> r1 (no name) -> r2 (named in the source's hosts) -> r3 (drops
// its time-exceeded replies) -> destination.
TEST_P(RealRoute, ShowsEachHopAsItIs)
{
    SKIP_WITHOUT_NAMESPACES();
    test::NamespaceRoute route("rt", 3);
    ASSERT_TRUE(route.ok()) << route.error();
    route.source().addHosts("10.200.1.2\trouter-two.umbrane.test");
    // Router 3 still forwards the packets; it only sends no time-exceeded replies, so the hop
    // shows three stars while the destination stays reachable.
    ASSERT_TRUE(route.router(3).run("iptables -A OUTPUT -p icmp --icmp-type time-exceeded -j DROP"))
        << route.router(3).error();
    std::string socket = "UMB_ICMP_SOCKET=raw";
    if (GetParam() == Socket::Datagram) {
        // Datagram ICMP sockets need the caller's group inside this range; "0 2147483647" lets
        // every group in.
        ASSERT_TRUE(route.source().setSysctl("net/ipv4/ping_group_range", "0 2147483647"));
        socket = "UMB_ICMP_SOCKET=datagram";
    }

    const std::string dest = route.destination();
    // No --hops, so the header shows the default of 30; the short timeout keeps the three stars of
    // hop 3 brief.
    const ProcessResult r = routelarkIn(route.source(), {"--trace", dest}, {shortTimeout, socket});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string expected = "Resolving address: \t\t" + dest + "\n"
        "IP-address: \t\t" + dest + "\n"
        "Max hops No: \t\t30\n"
        "\n"
        "   1: \tT\tT\tT\t ... \t10.200.0.2\n"
        "   2: \tT\tT\tT\t ... \trouter-two.umbrane.test; IP: 10.200.1.2\n"
        "   3: \t    *     \t    *     \t    *     \t ... \tDestination network unreachable.\n"
        "   4: \tT\tT\tT\t ... \t" + dest + "\n"
        "\n"
        "End trace.\n";
    EXPECT_EQ(withoutTimes(r.out), expected) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Sockets, RealRoute, ::testing::Values(Socket::Datagram, Socket::Raw),
                         [](const auto &info) { return info.param == Socket::Datagram ? "Datagram" : "Raw"; });

// ---- a scripted route ----------------------------------------------------------

// Thirty hops: 2 answers after 50 ms, 3 is silent, 4 answers after 120 ms
// and has a name, the destination is hop 30.
TEST(ScriptedRoute, DelaysSilenceAndThirtyHops)
{
    SKIP_WITHOUT_NAMESPACES();
    NetNamespace ns("tun");
    ASSERT_TRUE(ns.ok()) << ns.error();
    std::vector<std::string> hops;
    for (int hop = 1; hop < 30; ++hop)
        hops.push_back("10.99.1." + std::to_string(hop));
    // Index 1 is hop 2 and index 3 is hop 4; each index is one less than its hop number.
    hops[1] += "+50";
    hops[2] = "*";
    hops[3] += "+120";
    test::TunRoute route(ns, responder, hops);
    ASSERT_TRUE(route.ok()) << route.error();
    ns.addHosts("10.99.1.4\tslow.umbrane.test");

    const ProcessResult r = routelarkIn(ns, {"--trace", route.destination()}, {shortTimeout});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 4u + 30u + 2u) << r.out;

    auto times = [&](int hop) {
        std::vector<int> ms;
        static const std::regex time("\t *([0-9]+) ms");
        const std::string &line = out[3 + static_cast<size_t>(hop)];
        for (std::sregex_iterator i(line.begin(), line.end(), time), end; i != end; ++i)
            ms.push_back(std::stoi((*i)[1]));
        return ms;
    };
    for (auto [hop, delay] : {std::pair{2, 50}, std::pair{4, 120}}) {
        const std::vector<int> ms = times(hop);
        ASSERT_EQ(ms.size(), 3u) << out[3 + hop];
        // Never short of the delay; the slack above it is for a loaded CI
        // machine (bench/README.md has the precision figures).
        for (int t : ms) {
            EXPECT_GE(t, delay) << "hop " << hop;
            // With a delay of 50 ms every probe time must lie between 50 and 90 ms.
            EXPECT_LE(t, delay + 40) << "hop " << hop;
        }
    }
    EXPECT_EQ(withoutTimes(out[4]), "   1: \tT\tT\tT\t ... \t10.99.1.1");
    EXPECT_EQ(out[6], "   3: \t    *     \t    *     \t    *     \t ... \tDestination network unreachable.");
    EXPECT_EQ(withoutTimes(out[7]), "   4: \tT\tT\tT\t ... \tslow.umbrane.test; IP: 10.99.1.4");
    EXPECT_EQ(withoutTimes(out[32]), "  29: \tT\tT\tT\t ... \t10.99.1.29");
    // Twenty-nine scripted routers, so the destination answers as hop 30.
    EXPECT_EQ(withoutTimes(out[33]), "  30: \tT\tT\tT\t ... \t10.99.0.100");
    EXPECT_EQ(out[35], "End trace.");
}

// ---- privileges ------------------------------------------------------------------

const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};

struct PrivilegeCase {
    const char *name;
    const char *pingGroupRange;
    bool capability;
    const char *socket;
    bool traces;
};

void PrintTo(const PrivilegeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Privileges : public ::testing::TestWithParam<PrivilegeCase> {
protected:
    void SetUp() override
    {
        // A skip here also skips the test body, which then never sees the null m_ns.
        SKIP_WITHOUT_NAMESPACES();
        m_ns = std::make_unique<NetNamespace>("priv");
        ASSERT_TRUE(m_ns->ok()) << m_ns->error();
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload reports failure instead of throwing out of TearDown; an empty
        // folder means no capped copy was made.
        if (!m_copyFolder.empty())
            std::filesystem::remove_all(m_copyFolder, ec);
    }
    // A copy of the program a normal user may run, with cap_net_raw+p as
    // the install step sets it.
    std::string cappedCopy()
    {
        // mkdtemp replaces the six X's and creates the folder with mode 0700.
        char folder[] = "/tmp/routelark-cap-XXXXXX";
        if (!mkdtemp(folder))
            return {};
        m_copyFolder = folder;
        const std::string copy = m_copyFolder + "/routelark";
        // setcap on a copy leaves the built program without file capabilities for the other tests.
        std::filesystem::copy_file(routelark, copy);
        // Opened up from 0700 so that user 65534 can reach the copy to run it.
        std::filesystem::permissions(m_copyFolder, std::filesystem::perms(0755));
        if (test::shell("setcap cap_net_raw+p " + copy) != 0)
            return {};
        return copy;
    }

    std::unique_ptr<NetNamespace> m_ns;
    std::string m_copyFolder;
};

TEST_P(Privileges, NormalUserTracesOnlyWithRangeOrCapability)
{
    const PrivilegeCase &c = GetParam();
    // "1 0" has its low bound above its high bound, so it admits no group at all; "65534 65534"
    // admits only the group the test drops to.
    ASSERT_TRUE(m_ns->setSysctl("net/ipv4/ping_group_range", c.pingGroupRange));
    std::string program = routelark;
    if (c.capability) {
        program = cappedCopy();
        ASSERT_FALSE(program.empty()) << "setcap failed";
    }
    std::vector<std::string> argv = {"ip", "netns", "exec", m_ns->name()};
    argv.insert(argv.end(), asNobody.begin(), asNobody.end());
    argv.insert(argv.end(), {program, "--trace", "127.0.0.1", "--hops", "5"});
    // Picks the socket kind for each case; denied runs end at openEcho, whose errno text becomes
    // the only output line.
    const ProcessResult r = runProcess(argv, 30000, {std::string("UMB_ICMP_SOCKET=") + c.socket});
    if (c.traces) {
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(withoutTimes(lines(r.out).at(4)), "   1: \tT\tT\tT\t ... \tlocalhost; IP: 127.0.0.1");
    } else {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "Operation not permitted\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    NormalUser, Privileges,
    ::testing::Values(PrivilegeCase{"NeitherRangeNorCapability", "1 0", false, "any", false},
                      PrivilegeCase{"PingGroupRangeAdmitsUser", "65534 65534", false, "datagram", true},
                      PrivilegeCase{"CapabilityOpensRawSocket", "1 0", true, "raw", true}),
    [](const auto &info) { return info.param.name; });

// Reads the hexadecimal mask after "Field:" in a /proc status file.
unsigned long long capabilityMask(const std::string &statusFile, const std::string &field)
{
    std::ifstream in(statusFile);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    // All bits set when the field or file is missing, so the effective check below fails instead
    // of passing quietly.
    return ~0ull;
}

// While a trace waits on its probes no thread holds CAP_NET_RAW effective;
// it stays permitted for the next socket.
TEST_F(Privileges, CapabilityIsEffectiveOnlyWhileOpeningTheSocket)
{
    const std::string program = cappedCopy();
    ASSERT_FALSE(program.empty()) << "setcap failed";
    // Every hop is silent and no short timeout is given, so the first probe waits long enough to
    // look at the threads while it is still outstanding.
    test::TunRoute route(*m_ns, responder, {"*", "*", "*", "*", "*"});
    ASSERT_TRUE(route.ok()) << route.error();

    std::vector<std::string> argv = {"ip", "netns", "exec", m_ns->name()};
    argv.insert(argv.end(), asNobody.begin(), asNobody.end());
    argv.insert(argv.end(), {program, "--trace", route.destination(), "--hops", "5"});
    test::BackgroundProcess trace(argv);
    ASSERT_TRUE(trace.running());
    // The first line comes once the echo handle is open, since the header is logged only after
    // openEcho has succeeded.
    ASSERT_EQ(trace.readLine(10000), "Resolving address: \t\t" + route.destination());
    // The header is out: the worker is now waiting for its first probe.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Bit 13 is CAP_NET_RAW in the kernel's capability numbering.
    const unsigned long long netRaw = 1ull << 13;
    int threads = 0;
    // Each entry under task is one thread of the trace process, so the check covers every thread,
    // not just the main one.
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + std::to_string(trace.pid()) + "/task")) {
        const std::string status = task.path().string() + "/status";
        EXPECT_EQ(capabilityMask(status, "CapEff") & netRaw, 0u) << status;
        EXPECT_NE(capabilityMask(status, "CapPrm") & netRaw, 0u) << status;
        ++threads;
    }
    EXPECT_GE(threads, 2) << "main and trace thread";
}

// ---- RTF output ----------------------------------------------------------------------

TEST(RoutelarkRtf, WritesTheLogAsRtfInsteadOfPrinting)
{
    SKIP_WITHOUT_NAMESPACES();
    NetNamespace ns("rtf");
    ASSERT_TRUE(ns.ok()) << ns.error();
    // The process id in the name keeps runs started side by side from writing to the same file.
    const std::string file = "/tmp/routelark-" + std::to_string(getpid()) + ".rtf";
    const ProcessResult r = routelarkIn(ns, {"--trace", "127.0.0.1", "--hops", "5", "--rtf", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // With --rtf the log goes only to the file; stdout stays empty.
    EXPECT_EQ(r.out, "");
    std::ifstream in(file);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed right after reading, so a failed check below leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("End trace."), std::string::npos);
    // The colour table holds RGB(64,128,128), the log's text colour.
    EXPECT_NE(rtf.find("\\red64\\green128\\blue128"), std::string::npos);

    const ProcessResult bad = routelarkIn(ns, {"--trace", "127.0.0.1", "--hops", "5", "--rtf", "/nonexistent/x.rtf"});
    EXPECT_EQ(bad.exitCode, 1);
    // An unwritable path gives status 1 and a message on stderr that names the path.
    EXPECT_NE(bad.err.find("/nonexistent/x.rtf"), std::string::npos) << bad.err;
}

} // namespace
} // namespace umb
