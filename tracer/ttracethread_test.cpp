/*
 * Tests TTraceThread against a scripted FakeNetwork and a RecordingReceiver that logs every
 * receiver call. FakeNetwork resolves a few fixed addresses and names routers from a map. Its
 * FakeEcho plays the probe script in order and moves the trace's microsecond clock by each probe's
 * time. TraceRun wires one trace to a QueueReceiverThread that the test thread itself runs, so
 * every hand-over from the worker runs here. Parameterised suites check log pieces, address lists,
 * each probe's TTL and timeout, the stop rule and the failure paths. Single tests cover the
 * graphs, stopping mid-probe, closing a window, RunningTraces, two traces at once and FormatIPv4.
 */
#include "ttracethread.h"

#include "queuereceiverthread.h"
#include "runningtraces.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <ostream>
#include <thread>

namespace umb {
namespace {

using Outcome = TTraceThread::Outcome;

// One scripted probe: who answers (nullptr: nobody) after how many ms.
// "block" waits until the trace is stopped.
struct Probe {
    const char *from;
    // Added to the fake clock before the reply returns, so it is exactly the time the trace
    // measures for this probe.
    unsigned ms = 0;
};
// A probe that nobody answers and that takes no time.
const Probe none{nullptr};

class FakeNetwork;

// Sends each probe to the shared FakeNetwork. It keeps the wakeFd the trace passed to openEcho, so
// a "block" probe returns once that fd turns readable, which the stop tests expect requestStop to
// cause.
class FakeEcho : public IcmpEcho {
public:
    FakeEcho(FakeNetwork &network, int wakeFd)
        : m_network(network)
        , m_wakeFd(wakeFd)
    {
    }
    EchoReply sendEcho(std::uint32_t destination, std::uint8_t ttl, int timeoutMs) override;

private:
    FakeNetwork &m_network;
    int m_wakeFd;
};

// Resolves "10.0.0.9", "10.0.0.200" and "255.255.255.255" (and only those), names what `names` holds, answers
// probes from the script and moves the trace's clock by each probe's time.
class FakeNetwork : public TraceNetwork {
public:
    // Any other host fails with the resolver's text, which the trace writes as its only log piece.
    // The address is kept as inet_addr gives it, so sendEcho can check that each probe goes to it.
    HostAddress resolveHost(const std::string &host) override
    {
        if (host != "10.0.0.9" && host != "10.0.0.200" && host != "255.255.255.255")
            return {false, 0, "Name or service not known", {}};
        resolved = inet_addr(host.c_str());
        return {true, resolved, {}, host};
    }
    std::optional<std::string> hostName(std::uint32_t address) override
    {
        in_addr a{address};
        const auto it = names.find(inet_ntoa(a));
        if (it == names.end())
            return std::nullopt;
        return it->second;
    }
    // A nonzero openError makes opening fail with that errno; TraceFailure uses EPERM and expects
    // its system text in the log.
    std::unique_ptr<IcmpEcho> openEcho(int wakeFd, int &error) override
    {
        if (openError) {
            error = openError;
            return nullptr;
        }
        return std::make_unique<FakeEcho>(*this, wakeFd);
    }

    std::vector<Probe> probes;
    std::map<std::string, std::string> names;
    int openError = 0;
    std::uint32_t resolved = 0;

    // Index of the next scripted probe, and so also the count of probes sent, which the tests
    // compare with the script's length.
    size_t next = 0;
    std::vector<int> ttls;
    std::vector<int> timeouts;
    // Starts at one second and only grows, by each probe's ms times 1000; a "block" probe leaves
    // it alone.
    std::atomic<std::uint64_t> microseconds{1'000'000};
    // Set on the worker once a "block" probe starts waiting; the tests spin on it so requestStop
    // lands during that wait and not before it.
    std::atomic<bool> blocked{false};
};

EchoReply FakeEcho::sendEcho(std::uint32_t destination, std::uint8_t ttl, int timeoutMs)
{
    EXPECT_EQ(destination, m_network.resolved);
    m_network.ttls.push_back(ttl);
    m_network.timeouts.push_back(timeoutMs);
    EchoReply reply;
    // The default covers both an unanswered probe and a probe beyond the script.
    reply.status = EchoReply::Status::TimedOut;
    if (m_network.next >= m_network.probes.size()) {
        ADD_FAILURE() << "probe beyond the script";
        return reply;
    }
    const Probe p = m_network.probes[m_network.next++];
    if (p.from && std::string(p.from) == "block") {
        m_network.blocked = true;
        pollfd fd{m_wakeFd, POLLIN, 0};
        // The 10 s cap keeps a test from hanging for good if the stop never wakes the fd.
        poll(&fd, 1, 10000);
        reply.status = EchoReply::Status::Stopped;
        return reply;
    }
    m_network.microseconds += p.ms * 1000ull;
    if (p.from) {
        reply.status = EchoReply::Status::Answered;
        reply.from = inet_addr(p.from);
    }
    return reply;
}

// Records every receiver call, and that it ran on the receiver's thread.
class RecordingReceiver : public TraceReceiver {
public:
    void appendToLog(std::string_view piece) override
    {
        check();
        log.emplace_back(piece);
    }
    void setPingBar(int bar, double value) override
    {
        check();
        events.push_back("bar " + std::to_string(bar) + " " + num(value));
    }
    void addTimePoint(double x, double y) override
    {
        check();
        events.push_back("point " + num(x) + " " + num(y));
    }
    // Counter reads and writes leave no event; TraceGraphs checks the final counter value instead.
    double tracePointCounter() const override { return counter; }
    void setTracePointCounter(double value) override { counter = value; }
    double timeAxisMinimum() const override { return axisMin; }
    double timeAxisMaximum() const override { return axisMax; }
    void setTimeAxisMinimum(double value) override
    {
        check();
        events.push_back("axis min " + num(value));
        axisMin = value;
    }
    void setTimeAxisMaximum(double value) override
    {
        check();
        events.push_back("axis max " + num(value));
        axisMax = value;
    }
    void appendToAddressList(std::string_view line) override
    {
        check();
        addresses.emplace_back(line);
        events.push_back("address " + std::string(line));
    }
    void enterBusyState() override
    {
        check();
        events.push_back("enter busy");
    }
    void leaveBusyState() override
    {
        check();
        events.push_back("leave busy");
    }

    std::vector<std::string> log;
    std::vector<std::string> events;
    std::vector<std::string> addresses;
    double counter = 0;
    double axisMin = 0;
    double axisMax = 60;

private:
    // Drops the fraction so that events read as whole numbers, e.g. "point 59 8".
    static std::string num(double v) { return std::to_string(static_cast<long long>(v)); }
    void check() const { EXPECT_EQ(std::this_thread::get_id(), m_owner) << "receiver called off its thread"; }
    std::thread::id m_owner = std::this_thread::get_id();
};

// A trace started on its worker, with this thread as the receiver's.
struct TraceRun {
    explicit TraceRun(std::string host = "10.0.0.9", std::uint8_t hops = 30)
        : network(std::make_shared<FakeNetwork>())
        , trace(std::move(host), hops, receiver, receiverThread, network)
    {
        trace.setClock([n = network.get()] { return n->microseconds.load(); });
    }
    void start()
    {
        // The callback runs on the receiver's thread, which here is the test thread inside
        // runUntil, so a plain bool is enough.
        trace.start([this] { finished = true; });
    }
    // The queue must be run, because the worker waits for each receiver call to be carried out;
    // wait() then joins the finished worker.
    void runToEnd()
    {
        start();
        receiverThread.runUntil([this] { return finished; });
        trace.wait();
    }

    RecordingReceiver receiver;
    QueueReceiverThread receiverThread;
    std::shared_ptr<FakeNetwork> network;
    TTraceThread trace;
    bool finished = false;
};

// The trace's first log piece for 10.0.0.9. The "Max hops" line and an empty line follow as the
// second and third pieces.
const char *const header = "Resolving address: \t\t10.0.0.9\r\nIP-address: \t\t10.0.0.9\r\n";
const char *const star = "\t    *     ";
// Ends a hop in which no probe was answered.
const char *const unreachable = "\t ... \tDestination network unreachable.\r\n";
const char *const endTrace = "\r\nEnd trace.\r\n";

// One route: the hop limit, the probe script, the router names, the expected log pieces in order
// and the address list lines.
struct LogCase {
    const char *name;
    std::uint8_t hops;
    std::vector<Probe> probes;
    std::map<std::string, std::string> names;
    std::vector<std::string> log;
    std::vector<std::string> addresses;
};

// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const LogCase &c, std::ostream *os)
{
    *os << c.name;
}

// Joins the vectors in order. T cannot be deduced through nested braces, so concat and script fix
// it for their callers.
template<typename T>
std::vector<T> joined(std::initializer_list<std::vector<T>> parts)
{
    std::vector<T> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    return joined(parts);
}

std::vector<Probe> script(std::initializer_list<std::vector<Probe>> parts)
{
    return joined(parts);
}

// Four pieces per silent hop, with the number right-aligned in four places: hop 10 starts with "
// 10: ".
std::vector<std::string> silentHops(int from, int to)
{
    std::vector<std::string> pieces;
    for (int hop = from; hop <= to; ++hop) {
        char number[16];
        std::snprintf(number, sizeof number, "%4d: ", hop);
        pieces.insert(pieces.end(), {std::string(number) + star, star, star, unreachable});
    }
    return pieces;
}

// All three probes of a hop answered by the destination: by the stop rule the trace ends after
// this hop.
const std::vector<Probe> destinationThrice = {{"10.0.0.9", 1}, {"10.0.0.9", 1}, {"10.0.0.9", 1}};

// The cases show these rules. A named router prints "name; IP: address", and only named routers
// reach the address list. One or two answers from the destination do not end the trace. A hop ends
// with its last answering router. Five silent hops take 15 probes. A broadcast reply prints as a
// star. 27 silent probes fill nine hops, and a time of 123456 ms fills its whole field.
const LogCase logCases[] = {
    {"RoutersNamedAndUnnamed",
     30,
     {{"10.0.0.1", 1}, {"10.0.0.1", 2}, {"10.0.0.1", 3}, {"10.0.0.2", 12}, none, {"10.0.0.2", 15},
      {"10.0.0.9", 20}, {"10.0.0.9", 21}, {"10.0.0.9", 22}},
     {{"10.0.0.2", "gw.example"}, {"10.0.0.9", "dest.example"}},
     {header, "Max hops No: \t\t30\r\n", "\r\n",
      "   1: \t     1 ms", "\t     2 ms", "\t     3 ms", "\t ... \t10.0.0.1\r\n",
      "   2: \t    12 ms", star, "\t    15 ms", "\t ... \tgw.example; IP: 10.0.0.2\r\n",
      "   3: \t    20 ms", "\t    21 ms", "\t    22 ms", "\t ... \tdest.example; IP: 10.0.0.9\r\n",
      endTrace},
     {"10.0.0.2", "10.0.0.9"}},
    {"DestinationAnswersOnlyFirstProbe",
     30,
     script({{{"10.0.0.9", 5}, none, none}, destinationThrice}),
     {},
     {header, "Max hops No: \t\t30\r\n", "\r\n",
      "   1: \t     5 ms", star, star, "\t ... \t10.0.0.9\r\n",
      "   2: \t     1 ms", "\t     1 ms", "\t     1 ms", "\t ... \t10.0.0.9\r\n", endTrace},
     {}},
    {"DestinationAnswersFirstTwoProbes",
     30,
     script({{{"10.0.0.9", 0}, {"10.0.0.9", 7}, none}, destinationThrice}),
     {},
     {header, "Max hops No: \t\t30\r\n", "\r\n",
      "   1: \t     0 ms", "\t     7 ms", star, "\t ... \t10.0.0.9\r\n",
      "   2: \t     1 ms", "\t     1 ms", "\t     1 ms", "\t ... \t10.0.0.9\r\n", endTrace},
     {}},
    {"HopShowsItsLastAnsweringRouter",
     30,
     script({{{"10.0.0.1", 4}, {"10.0.0.7", 4}, none}, destinationThrice}),
     {{"10.0.0.1", "first.example"}},
     {header, "Max hops No: \t\t30\r\n", "\r\n",
      "   1: \t     4 ms", "\t     4 ms", star, "\t ... \t10.0.0.7\r\n",
      "   2: \t     1 ms", "\t     1 ms", "\t     1 ms", "\t ... \t10.0.0.9\r\n", endTrace},
     {}},
    {"NeverAnsweredStopsAtHopCount",
     5,
     std::vector<Probe>(15, none),
     {},
     concat({{header, "Max hops No: \t\t5\r\n", "\r\n"}, silentHops(1, 5), {endTrace}}),
     {}},
    {"BroadcastReplyCountsAsNone",
     30,
     script({{{"255.255.255.255", 1}, {"10.0.0.1", 3}, {"255.255.255.255", 1}},
             std::vector<Probe>(3, {"255.255.255.255", 2}), destinationThrice}),
     {},
     {header, "Max hops No: \t\t30\r\n", "\r\n",
      "   1: \t    *     ", "\t     3 ms", star, "\t ... \t10.0.0.1\r\n",
      "   2: \t    *     ", star, star, unreachable,
      "   3: \t     1 ms", "\t     1 ms", "\t     1 ms", "\t ... \t10.0.0.9\r\n", endTrace},
     {}},
    {"WideHopNumbersAndTimes",
     50,
     script({std::vector<Probe>(27, none), {{"10.0.0.9", 999}, {"10.0.0.9", 1000}, {"10.0.0.9", 123456}}}),
     {},
     concat({{header, "Max hops No: \t\t50\r\n", "\r\n"}, silentHops(1, 9),
             {"  10: \t   999 ms", "\t  1000 ms", "\t123456 ms", "\t ... \t10.0.0.9\r\n", endTrace}}),
     {}},
};

class TraceLog : public ::testing::TestWithParam<LogCase> {};

// The stop rule compares the reply's address bits with the destination's:
// an address whose bytes read as a negative 32-bit number (last octet 128 or
// more) must stop the trace as well, and a failed probe must never count as
// a reply from 255.255.255.255.
struct StopCase {
    const char *destination;
    std::vector<Probe> probes;
    // Probes expected before the trace ends: 3 when the destination answers at hop 1, 6 after one
    // router hop, and all 15 (5 hops of 3) when nothing answers.
    size_t probesSent;
};

class TraceStopRule : public ::testing::TestWithParam<StopCase> {};

TEST_P(TraceStopRule, StopsAfterThirdProbeOfTheDestination)
{
    const StopCase &c = GetParam();
    TraceRun run(c.destination, 5);
    run.network->probes = c.probes;
    run.runToEnd();
    EXPECT_EQ(run.trace.outcome(), Outcome::Completed);
    EXPECT_EQ(run.network->next, c.probesSent);
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, TraceStopRule,
    ::testing::Values(StopCase{"10.0.0.200", std::vector<Probe>(15, {"10.0.0.200", 1}), 3},
                      StopCase{"10.0.0.200", script({{{"10.0.0.1", 1}, {"10.0.0.1", 1}, {"10.0.0.1", 1}},
                                                     std::vector<Probe>(3, {"10.0.0.200", 1})}),
                               6},
                      StopCase{"255.255.255.255", std::vector<Probe>(15, none), 15}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

// Probes 0 to 2 carry TTL 1, probes 3 to 5 TTL 2, and so on. Each uses the default 5000 ms,
// because TraceRun never calls setProbeTimeout. The busy calls bracket all other events.
TEST_P(TraceLog, PiecesAddressesAndProbes)
{
    const LogCase &c = GetParam();
    TraceRun run("10.0.0.9", c.hops);
    run.network->probes = c.probes;
    run.network->names = c.names;
    run.runToEnd();

    EXPECT_EQ(run.trace.outcome(), Outcome::Completed);
    EXPECT_EQ(run.receiver.log, c.log);
    EXPECT_EQ(run.receiver.addresses, c.addresses);
    EXPECT_EQ(run.network->next, c.probes.size()) << "the trace stopped at the wrong probe";
    for (size_t i = 0; i < run.network->ttls.size(); ++i) {
        EXPECT_EQ(run.network->ttls[i], static_cast<int>(i / 3 + 1));
        EXPECT_EQ(run.network->timeouts[i], 5000);
    }
    ASSERT_FALSE(run.receiver.events.empty());
    EXPECT_EQ(run.receiver.events.front(), "enter busy");
    EXPECT_EQ(run.receiver.events.back(), "leave busy");
}

INSTANTIATE_TEST_SUITE_P(Routes, TraceLog, ::testing::ValuesIn(logCases),
                         [](const auto &info) { return info.param.name; });

// Failures end their line (so a following trace starts on a fresh one) and
// leave the busy state only if they entered it.
struct FailureCase {
    // piece is the single expected log piece; events are the busy calls expected, in order.
    const char *name;
    const char *host;
    int openError;
    std::string piece;
    std::vector<std::string> events;
    Outcome outcome;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class TraceFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TraceFailure, OnePieceAndBalancedBusyState)
{
    const FailureCase &c = GetParam();
    TraceRun run(c.host);
    run.network->openError = c.openError;
    run.runToEnd();
    // The header is not written in either failure, only the error text with its line ending.
    EXPECT_EQ(run.receiver.log, std::vector<std::string>{c.piece});
    EXPECT_EQ(run.receiver.events, c.events);
    EXPECT_EQ(run.trace.outcome(), c.outcome);
    // No probe goes out in either failure.
    EXPECT_TRUE(run.network->ttls.empty());
}

// The unresolved host makes no busy calls, so the trace fails before it turns busy. A missing echo
// socket comes after entering busy and so leaves it again.
INSTANTIATE_TEST_SUITE_P(
    Failures, TraceFailure,
    ::testing::Values(
        FailureCase{"HostNotResolved", "nowhere.invalid", 0, "Name or service not known\r\n", {},
                    Outcome::HostUnresolved},
        FailureCase{"NoEchoSocket", "10.0.0.9", EPERM, "Operation not permitted\r\n",
                    {"enter busy", "leave busy"}, Outcome::EchoUnavailable}),
    [](const auto &info) { return info.param.name; });

// The counter starts at 59 on a 0..60 axis. The first answer (8 ms) makes bar 0 and a point at x
// 59, and the counter becomes 60. The silent second probe makes no event. The third (9 ms) makes
// bar 2 and a point at 60. The counter is then 61, past the axis end, so max goes to 61 and min to
// 1. Each later answer scrolls by one more, ending at 64.
TEST(TraceGraphs, EachAnswerFeedsBarPointAndScrollsTheAxis)
{
    TraceRun run;
    run.receiver.counter = 59;
    run.network->probes = {{"10.0.0.1", 8}, none, {"10.0.0.1", 9}, {"10.0.0.9", 3}, {"10.0.0.9", 4},
                           {"10.0.0.9", 5}};
    run.network->names = {{"10.0.0.9", "dest.example"}};
    run.runToEnd();
    const std::vector<std::string> expected = {
        "enter busy",
        "bar 0 8", "point 59 8",
        "bar 2 9", "point 60 9", "axis max 61", "axis min 1",
        "bar 0 3", "point 61 3", "axis max 62", "axis min 2",
        "bar 1 4", "point 62 4", "axis max 63", "axis min 3",
        "bar 2 5", "point 63 5", "axis max 64", "axis min 4",
        "address 10.0.0.9",
        "leave busy",
    };
    EXPECT_EQ(run.receiver.events, expected);
    EXPECT_EQ(run.receiver.counter, 64);
}

// The first answer writes its hop number and time, then the second probe blocks. After the stop
// the log gains no star or hop ending, yet leave busy is still sent.
TEST(TraceStop, StopEndsAWaitingProbeWithoutFurtherPieces)
{
    TraceRun run;
    run.network->probes = {{"10.0.0.1", 1}, {"block"}};
    run.start();
    std::thread stopper([&] {
        while (!run.network->blocked)
            std::this_thread::yield();
        run.trace.requestStop();
    });
    run.receiverThread.runUntil([&] { return run.finished; });
    stopper.join();
    run.trace.wait();
    EXPECT_EQ(run.trace.outcome(), Outcome::Stopped);
    EXPECT_EQ(run.receiver.log.back(), "   1: \t     1 ms");
    EXPECT_EQ(run.receiver.events.back(), "leave busy");
}

// Three log pieces mean the header is complete. After shutdown the trace still ends as Stopped,
// and neither its leave busy nor any later piece is run.
TEST(TraceStop, ClosingWindowStopsItsTraces)
{
    auto run = std::make_unique<TraceRun>();
    run->network->probes = {{"block"}};
    run->start();
    // Header written: the worker goes on to its first probe.
    run->receiverThread.runUntil([&] { return run->receiver.log.size() == 3; });
    while (!run->network->blocked)
        std::this_thread::yield();
    // As a closing window does: its receiver thread runs nothing more.
    run->receiverThread.shutdown();
    run->trace.requestStop();
    run->trace.wait();
    EXPECT_EQ(run->trace.outcome(), Outcome::Stopped);
    EXPECT_EQ(run->receiver.events, std::vector<std::string>{"enter busy"}) << "ran a task after closing";
    EXPECT_EQ(run->receiver.log.size(), 3u);
    run.reset();
}

// The window's owner of its traces: a trace is destroyed by whichever comes
// first, its own cleanup after it ended or the window stopping them all.
TEST(RunningTraces, EachTraceIsDestroyedOnce)
{
    QueueReceiverThread receiverThread;
    RecordingReceiver receivers[3];
    auto networks = std::array{std::make_shared<FakeNetwork>(), std::make_shared<FakeNetwork>(),
                               std::make_shared<FakeNetwork>()};
    networks[0]->probes = script({destinationThrice});
    networks[1]->probes = {{"block"}};
    networks[2]->probes = {{"block"}};
    std::atomic<int> finished{0};
    RunningTraces traces;
    std::vector<const TTraceThread *> started;
    for (int i = 0; i < 3; ++i) {
        TTraceThread &t = traces.add(std::make_unique<TTraceThread>("10.0.0.9", 5, receivers[i], receiverThread, networks[i]));
        t.start([&finished] { ++finished; });
        started.push_back(&t);
    }
    // Headers written: the blocked ones go on to their first probe.
    receiverThread.runUntil([&] { return finished == 1 && receivers[1].log.size() == 3 && receivers[2].log.size() == 3; });
    while (!networks[1]->blocked || !networks[2]->blocked)
        std::this_thread::yield();
    EXPECT_EQ(receivers[0].log.back(), endTrace);

    EXPECT_TRUE(traces.finish(started[0]));
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_FALSE(traces.finish(started[0]));

    // A closing window: its receiver thread runs nothing more, both blocked
    // traces stop and are gone, and their late cleanups find nothing.
    receiverThread.shutdown();
    traces.stopAll();
    EXPECT_EQ(traces.size(), 0u);
    EXPECT_FALSE(traces.finish(started[1]));
    EXPECT_FALSE(traces.finish(started[2]));
}

// Both traces share one receiver thread but have their own receiver and network. Each receiver's
// log must hold only its own trace.
TEST(TraceConcurrency, TwoTracesStayIndependent)
{
    QueueReceiverThread receiverThread;
    RecordingReceiver receivers[2];
    auto networks = std::array{std::make_shared<FakeNetwork>(), std::make_shared<FakeNetwork>()};
    networks[0]->probes = script({{{"10.0.0.1", 2}, {"10.0.0.1", 2}, {"10.0.0.1", 2}}, destinationThrice});
    networks[0]->names = {{"10.0.0.1", "one.example"}};
    networks[1]->probes = std::vector<Probe>(15, none);
    std::atomic<int> finished{0};
    std::vector<std::unique_ptr<TTraceThread>> traces;
    for (int i = 0; i < 2; ++i) {
        traces.push_back(std::make_unique<TTraceThread>("10.0.0.9", 5, receivers[i], receiverThread, networks[i]));
        traces.back()->setClock([n = networks[i].get()] { return n->microseconds.load(); });
        traces.back()->start([&finished] { ++finished; });
    }
    receiverThread.runUntil([&] { return finished == 2; });
    for (auto &t : traces)
        t->wait();

    // Index 3 is the first hop's first piece, right after the three header pieces; index 6 is that
    // hop's ending.
    EXPECT_EQ(receivers[0].log[3], "   1: \t     2 ms");
    EXPECT_EQ(receivers[0].log[6], "\t ... \tone.example; IP: 10.0.0.1\r\n");
    EXPECT_EQ(receivers[0].addresses, std::vector<std::string>{"10.0.0.1"});
    EXPECT_EQ(receivers[0].log.back(), endTrace);
    EXPECT_EQ(receivers[1].log, concat({{header, "Max hops No: \t\t5\r\n", "\r\n"}, silentHops(1, 5), {endTrace}}));
    EXPECT_TRUE(receivers[1].addresses.empty());
}

// inet_addr returns network byte order, so the first octet is the lowest-addressed byte; each
// result must read back as its input.
TEST(TraceFormat, DottedAddressTakesLowestAddressedByteFirst)
{
    EXPECT_EQ(TTraceThread::FormatIPv4(inet_addr("192.168.0.254")), "192.168.0.254");
    EXPECT_EQ(TTraceThread::FormatIPv4(inet_addr("255.255.255.255")), "255.255.255.255");
    EXPECT_EQ(TTraceThread::FormatIPv4(0), "0.0.0.0");
}

} // namespace
} // namespace umb
