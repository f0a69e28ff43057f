// flowmere against a network state the test builds itself: two namespaces
// joined by a veth pair, neighbours, sockets of a known process and traffic
// across the pair. Needs root; skips otherwise.

#include "netnamespace.h"
#include "process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <thread>

using umb::test::BackgroundProcess;
using umb::test::NetNamespace;
using umb::test::runProcess;
using umb::test::shell;

namespace {

// Fixed, locally administered MAC addresses for the two veth ends, so the reports can be checked
// for their upper-case, dash-separated form, e.g. 02-AA-BB-CC-DD-01.
constexpr const char *kMacA = "02:aa:bb:cc:dd:01";
constexpr const char *kMacB = "02:aa:bb:cc:dd:02";
// Ports bound by the socket holder in namespace A; the report test finds its TCP and UDP entries
// by these numbers.
constexpr int kTcpPort = 47001;
constexpr int kUdpPort = 47002;

// Lines come back without their newline; a trailing newline adds no empty last line, because
// getline finds no further input after it.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Index of the first line equal to `line` at or after `from`, or -1.
long find(const std::vector<std::string> &lines, const std::string &line, std::size_t from = 0)
{
    // `from` is clamped to the line count, so a start past the end searches nothing and returns -1
    // instead of building an iterator beyond end().
    const auto it = std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

// Reads one sysfs statistics counter of `dev` from inside the namespace. Empty output counts as 0;
// stoull stops at the trailing newline.
std::uint64_t counter(const NetNamespace &ns, const std::string &dev, const char *name)
{
    std::string out;
    shell(ns.execPrefix() + "cat /sys/class/net/" + dev + "/statistics/" + name, &out);
    return std::stoull(out.empty() ? "0" : out);
}

// Each test gets two fresh namespaces joined by a veth pair whose only traffic is what the test
// sends, plus an optional socket-holding child process; TearDown removes all of it.
class FlowmereNamespace : public testing::Test {
protected:
    void SetUp() override
    {
        // An empty reason means namespaces can be built; any other text skips the test and becomes
        // the skip message.
        const std::string reason = NetNamespace::unavailableReason();
        if (!reason.empty())
            GTEST_SKIP() << reason;
        // Device names carry the process id and a per-process serial, so concurrent test runs and
        // repeated tests in one run never reuse a name: pid 4242's first test gets fa4242x0 and
        // fb4242x0.
        static std::atomic<int> serial{0};
        const std::string id = std::to_string(getpid()) + "x" + std::to_string(serial++);
        devA = "fa" + id;
        devB = "fb" + id;
        a = std::make_unique<NetNamespace>("fma");
        b = std::make_unique<NetNamespace>("fmb");
        ASSERT_TRUE(a->ok()) << a->error();
        ASSERT_TRUE(b->ok()) << b->error();
        // No IPv6 and only fixed neighbours between the ends: the pair carries
        // the test's traffic and nothing else, so counters can be compared.
        for (NetNamespace *ns : {a.get(), b.get()})
            ASSERT_TRUE(ns->run("sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1"))
                << ns->error();
        std::string out;
        // The pair is created in A, and its peer is moved straight into B. Both ends get fixed
        // MACs and MTU 1400, which the report and monitor tests expect verbatim.
        ASSERT_EQ(shell(a->execPrefix() + "ip link add " + devA + " address " + kMacA + " mtu 1400 type veth peer name "
                            + devB + " netns " + b->name() + " address " + kMacB + " mtu 1400",
                        &out),
                  0)
            << out;
        ASSERT_TRUE(a->run("ip addr add 10.77.0.1/24 dev " + devA + " && ip link set " + devA + " up"
                           + " && ip neigh add 10.77.0.2 lladdr " + kMacB + " dev " + devA + " nud permanent"
                           + " && ip neigh add 10.77.0.99 lladdr 02:00:00:00:00:99 dev " + devA + " nud permanent"
                           + " && ip neigh add 10.77.0.50 lladdr 02:00:00:00:00:50 dev " + devA + " nud reachable"))
            << a->error();
        // B's permanent entry for A means replies from B need no neighbour lookup on the pair.
        ASSERT_TRUE(b->run("ip addr add 10.77.0.2/24 dev " + devB + " && ip link set " + devB + " up"
                           + " && ip neigh add 10.77.0.1 lladdr " + kMacA + " dev " + devB + " nud permanent"))
            << b->error();
    }

    // A process of this test holding a listening TCP and a UDP socket in A.
    pid_t startSocketHolder()
    {
        // The parent blocks on this pipe until the child has bound both sockets; the child writes
        // its one byte only after every bind has succeeded.
        int ready[2];
        if (pipe(ready) != 0)
            return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            // The child is killed when its parent dies, so an aborted test leaves no holder
            // behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            // The child switches into A, so its sockets live in the network stack that flowmere
            // later inspects.
            if (!a->enter())
                _exit(1);
            const int tcp = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(kTcpPort);
            inet_pton(AF_INET, "10.77.0.1", &addr.sin_addr);
            if (bind(tcp, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(tcp, 4) != 0)
                _exit(2);
            // The UDP socket binds to any address, which the report then shows as local address
            // 0.0.0.0.
            const int udp = socket(AF_INET, SOCK_DGRAM, 0);
            addr.sin_port = htons(kUdpPort);
            addr.sin_addr.s_addr = INADDR_ANY;
            if (bind(udp, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
                _exit(3);
            (void)!write(ready[1], "k", 1);
            // The child only holds its sockets from here on, until TearDown kills it.
            for (;;)
                pause();
        }
        // With the parent's write end closed, a child that exits before writing makes read return
        // 0 instead of blocking forever.
        close(ready[1]);
        char c = 0;
        const bool ok = read(ready[0], &c, 1) == 1;
        close(ready[0]);
        // On failure the child is killed and reaped. If fork itself failed, pid is -1, nothing is
        // killed, and -1 is returned below.
        if (!ok && pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        // Recorded so that TearDown kills and reaps the child.
        holder = pid;
        return pid;
    }

    void TearDown() override
    {
        // The holder is killed and reaped before the namespaces go, since it sits inside A.
        if (holder > 0) {
            kill(holder, SIGKILL);
            waitpid(holder, nullptr, 0);
        }
        b.reset(); // removing a namespace removes its end of the pair
        a.reset();
    }

    // Runs the program inside A through ip netns exec, with a 30-second limit, and returns its
    // stdout split into lines. The exit code is written out only when asked for.
    std::vector<std::string> flowmere(const std::vector<std::string> &args, int *exitCode = nullptr)
    {
        std::vector<std::string> argv = {"ip", "netns", "exec", a->name(), FLOWMERE_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto result = runProcess(argv, 30000);
        if (exitCode)
            *exitCode = result.exitCode;
        return splitLines(result.out);
    }

    std::unique_ptr<NetNamespace> a, b;
    std::string devA, devB;
    pid_t holder = -1;
};

} // namespace

TEST_F(FlowmereNamespace, NetworkReportShowsWhatTheNamespaceHolds)
{
    const pid_t pid = startSocketHolder();
    ASSERT_GT(pid, 0);
    // readlink does not terminate its result, so the buffer is zeroed and one byte is kept free.
    // The holder is a fork of this executable, so its Application line shows the executable's base
    // name.
    char self[256] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string program = std::string(self).substr(std::string(self).rfind('/') + 1);

    int exitCode = -1;
    const auto lines = flowmere({"--network-report"}, &exitCode);
    ASSERT_EQ(exitCode, 0);

    // Adapter list: the veth end, not loopback.
    const long adapter = find(lines, "Adapter Name:\t" + devA);
    // At least 1, because the Index line comes before the name. Counting from the name line: +2
    // type, +3 MAC, +4 description, +5 blank, +6 first IP, +7 mask.
    ASSERT_GE(adapter, 1);
    EXPECT_EQ(lines[adapter + 2], "Net Adapter Type:\tEthernet");
    EXPECT_EQ(lines[adapter + 3], "MAC Address:\t02-AA-BB-CC-DD-01");
    EXPECT_EQ(lines[adapter + 6], "IP Address:\t10.77.0.1");
    EXPECT_EQ(lines[adapter + 7], "Mask:\t\t255.255.255.0");
    EXPECT_EQ(find(lines, "Adapter Name:\tlo"), -1);

    // Interface table: both rows, loopback first in the kernel's order so last here.
    const long tableStart = find(lines, "Adapter(s) table:");
    // The search starts at the table heading. Counting back from the Name line: -10 No, -7 MAC, -6
    // MTU, -5 Speed. The table is printed last row first, so veth, the second row, is numbered 1.
    const long veth = find(lines, "Name:\t\t" + devA, static_cast<std::size_t>(tableStart));
    ASSERT_GE(veth, 10);
    EXPECT_EQ(lines[veth - 10], "No:\t\t1");
    EXPECT_EQ(lines[veth - 7], "MAC Address:\t02-AA-BB-CC-DD-01");
    EXPECT_EQ(lines[veth - 6], "MTU:\t\t1400");
    EXPECT_EQ(lines[veth - 5], "Speed:\t\t10000000000"); // veth's 10 Gbit/s, past 32 bits
    // Loopback is row 0 and so is printed after the veth row.
    EXPECT_GT(find(lines, "Name:\t\tlo"), veth);

    // ARP cache: the static and the dynamic entry.
    bool sawStatic = false, sawDynamic = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Matches use ends_with because each line starts with the entry number, which depends on
        // the kernel's ordering of the cache.
        if (lines[i].ends_with(".3. IP Address:\t10.77.0.99")) {
            sawStatic = lines[i - 1].ends_with(".2. MAC Address:\t02-00-00-00-00-99")
                && lines[i + 1].ends_with(".4. Entry Type:\tStatic");
        }
        if (lines[i].ends_with(".3. IP Address:\t10.77.0.50"))
            sawDynamic = lines[i + 1].ends_with(".4. Entry Type:\tDynamic");
    }
    EXPECT_TRUE(sawStatic);
    EXPECT_TRUE(sawDynamic);

    // The listening socket and its owner.
    const long tcp = find(lines, "Local Address:\t10.77.0.1\tPort:\t" + std::to_string(kTcpPort));
    // After the local address line come remote, state, PID, application and an empty Created line.
    // The remote port is 0 because a listening socket has no remote address.
    ASSERT_GE(tcp, 0);
    EXPECT_EQ(lines[tcp + 1], "Remote Address:\t0.0.0.0\t\tPort:\t0");
    EXPECT_EQ(lines[tcp + 2], "TCP State:\tlistening");
    EXPECT_EQ(lines[tcp + 3], "Process ID:\t" + std::to_string(pid));
    EXPECT_EQ(lines[tcp + 4], "Application:\t" + program);
    EXPECT_EQ(lines[tcp + 5], "Created:\t\t");

    // "Port:" followed by two tabs appears only in the UDP section, because the TCP lines put
    // "Port:" after an address. Index at least 1 is needed to read the line before it.
    const long udp = find(lines, "Port:\t\t" + std::to_string(kUdpPort));
    ASSERT_GE(udp, 1);
    EXPECT_EQ(lines[udp - 1], "Local addtress:\t0.0.0.0");
    EXPECT_EQ(lines[udp + 1], "Process ID:\t" + std::to_string(pid));
    EXPECT_EQ(lines[udp + 2], "Application:\t" + program);
    EXPECT_NE(find(lines, "UDP Listen Ports:\t1"), -1);

    // A fresh namespace does not forward; two interfaces, lo and the veth end.
    EXPECT_NE(find(lines, "Routing enabled:\t0"), -1);
    EXPECT_NE(find(lines, "Forwarding Enabled: \tNo"), -1);
    EXPECT_NE(find(lines, "Number of Interfaces:\t2"), -1);
    // rfind with position 0 is a prefix test; the report's last line is the routing-table count
    // written by the IP statistics section.
    EXPECT_EQ(lines.back().rfind("Routes in RoutingTable: \t", 0), 0u);
}

TEST_F(FlowmereNamespace, MonitorDifferencesMatchKernelCounters)
{
    // Each line of --interfaces is "number<TAB>description"; the veth row's number is the one
    // --monitor takes.
    const auto interfaces = flowmere({"--interfaces"});
    std::string number;
    for (const std::string &line : interfaces)
        if (line.ends_with("\t" + devA + " (veth)"))
            number = line.substr(0, line.find('\t'));
    ASSERT_FALSE(number.empty()) << "no " << devA << " among " << interfaces.size() << " interfaces";

    // Kernel counters are taken before the monitor starts, so their deltas span every sample it
    // reports.
    const std::uint64_t rxBefore = counter(*a, devA, "rx_bytes");
    const std::uint64_t txBefore = counter(*a, devA, "tx_bytes");
    constexpr int kSamples = 10;
    // Ten samples, 300 ms apart, make about three seconds. The first information line may take up
    // to 10 s while the program starts.
    BackgroundProcess monitor({"ip", "netns", "exec", a->name(), FLOWMERE_BIN, "--monitor", number, "--samples",
                               std::to_string(kSamples)});
    ASSERT_TRUE(monitor.running());
    const std::vector<std::string> info = {monitor.readLine(10000), monitor.readLine(2000), monitor.readLine(2000),
                                           monitor.readLine(2000)};
    EXPECT_EQ(info[0], "Description:\t" + devA + " (veth)");
    EXPECT_EQ(info[1], "MTU:\t\t1400");
    // The monitor shows speed scaled to GBit/Sec, where the report prints the raw number of bits.
    EXPECT_EQ(info[2], "Speed:\t\t10 GBit/Sec");
    EXPECT_EQ(info[3], "MAC Address:\t02-AA-BB-CC-DD-01");

    // Traffic while the monitor samples, ended well before the last sample:
    // datagrams to a closed port of B, which answers each with an ICMP error.
    std::thread sender([&] {
        // Four datagrams sent 150 ms apart take about 600 ms, so all traffic ends within the early
        // samples.
        if (!a->enter())
            return;
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        // Port 9 on B has no listener, so each datagram draws an ICMP error back, and A's receive
        // counter grows too.
        to.sin_port = htons(9);
        inet_pton(AF_INET, "10.77.0.2", &to.sin_addr);
        const std::string payload(1200, 'x');
        for (int i = 0; i < 4; ++i) {
            sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
            usleep(150 * 1000);
        }
        close(fd);
    });
    // Joined before any sample is read; the monitor's lines wait in its output pipe meanwhile.
    sender.join();

    std::uint64_t down = 0, up = 0;
    // Each sample gives two lines, received then sent, so even i must be Download. The byte rate
    // follows "<< " or ">> " and is summed per direction.
    for (int i = 0; i < 2 * kSamples; ++i) {
        const std::string line = monitor.readLine(5000);
        ASSERT_FALSE(line.empty()) << "sample line " << i << " missing";
        const bool received = line.find("\tDownload\t<< ") != std::string::npos;
        EXPECT_EQ(received, i % 2 == 0) << line;
        ASSERT_TRUE(line.ends_with(" Bytes/sec")) << line;
        const std::size_t mark = line.find(received ? "<< " : ">> ");
        const std::uint64_t bytes = std::stoull(line.substr(mark + 3));
        (received ? down : up) += bytes;
    }
    EXPECT_EQ(monitor.readLine(3000), ""); // the run ends after its samples
    const std::uint64_t rxDelta = counter(*a, devA, "rx_bytes") - rxBefore;
    const std::uint64_t txDelta = counter(*a, devA, "tx_bytes") - txBefore;
    // 1228 is 1200 payload bytes plus 8 UDP and 20 IPv4 header bytes per datagram, a lower bound
    // on what the kernel counts.
    EXPECT_GE(txDelta, 4u * 1228u); // four 1200-byte datagrams crossed
    EXPECT_GT(rxDelta, 0u);
    // Exact equality holds only because SetUp left nothing else on the pair, and the kernel deltas
    // span the whole run.
    EXPECT_EQ(up, txDelta);
    EXPECT_EQ(down, rxDelta);
}

TEST(FlowmereProgram, OptionsAndExitCodes)
{
    const auto help = runProcess({FLOWMERE_BIN, "--help"}, 10000);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--network-report"), std::string::npos);
    const auto bad = runProcess({FLOWMERE_BIN, "--bogus"}, 10000);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("--bogus"), std::string::npos);
    const auto noSuch = runProcess({FLOWMERE_BIN, "--monitor", "9999", "--samples", "1"}, 10000);
    EXPECT_EQ(noSuch.exitCode, 1);
    const auto rtfMisuse = runProcess({FLOWMERE_BIN, "--interfaces", "--rtf", "/tmp/x.rtf"}, 10000);
    EXPECT_EQ(rtfMisuse.exitCode, 2);
}

TEST(FlowmereProgram, RtfIntoAPipeKeepsThePipe)
{
    // A report written "into" a device or pipe must not replace it (as root
    // a rename over /dev/null would leave a regular file there).
    char folder[] = "/tmp/flowmere-rtf-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so folder then holds the real path.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/report.rtf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The test holds a write end of its own until the program is done, so
    // the reader ends even when the program never writes into the pipe.
    const int readEnd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    // The read end was opened non-blocking because a blocking read-only open of a FIFO waits for a
    // writer. Now that a reader exists, this write-only open returns at once.
    const int keepOpen = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(keepOpen, 0);
    // Clearing O_NONBLOCK makes the reader thread block until data arrives or every writer has
    // closed.
    fcntl(readEnd, F_SETFL, 0);
    std::string received;
    // The pipe is drained while the program runs, so the program never blocks on a full pipe.
    std::thread reader([&] {
        char buf[4096];
        for (ssize_t n; (n = read(readEnd, buf, sizeof buf)) > 0;)
            received.append(buf, static_cast<std::size_t>(n));
    });
    const auto result = runProcess({FLOWMERE_BIN, "--system-report", "--rtf", fifo}, 20000);
    // Only after the program has exited is the last writer closed, giving the reader its end of
    // file.
    close(keepOpen);
    reader.join();
    close(readEnd);
    struct stat st {};
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The received text must start with the RTF header and contain the system report's first
    // section.
    EXPECT_EQ(received.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(received.find("1. SYSTEM INFO"), std::string::npos);
    unlink(fifo.c_str());
    rmdir(folder);
}
