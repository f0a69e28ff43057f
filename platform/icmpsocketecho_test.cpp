/*
 * Tests IcmpSocketEcho on loopback and on a scripted route inside a private network namespace.
 * Each scripted case runs once with a datagram socket and once with a raw socket. Namespace tests
 * skip when unavailableReason() gives a reason. Sockets are opened on a thread that enters the
 * namespace, so the test thread's own namespace is left unchanged.
 */
#include "icmpsocketecho.h"

#include "netnamespace.h"
#include "tunroute.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <thread>

namespace umb {
namespace {

using Kind = IcmpSocketEcho::Kind;
using Status = EchoReply::Status;
using Clock = std::chrono::steady_clock;

std::uint32_t ip(const char *dotted)
{
    // The result is in network byte order, the form that sendEcho takes and that EchoReply::from
    // holds.
    return inet_addr(dotted);
}

std::string dotted(std::uint32_t address)
{
    in_addr a{address};
    // inet_ntoa returns a shared buffer, which is copied into the string at once.
    return inet_ntoa(a);
}

} // namespace

// Declared in namespace umb so that googletest finds it by argument-dependent lookup, and failure
// messages name the kind.
void PrintTo(IcmpSocketEcho::Kind kind, std::ostream *os)
{
    *os << (kind == IcmpSocketEcho::Kind::Datagram ? "datagram" : "raw");
}

namespace {

IcmpSocketEcho::Choice only(Kind kind)
{
    return kind == Kind::Datagram ? IcmpSocketEcho::Choice::DatagramOnly : IcmpSocketEcho::Choice::RawOnly;
}

// Sockets belong to the namespace of the thread that opens them.
std::unique_ptr<IcmpSocketEcho> openIn(const test::NetNamespace &ns, IcmpSocketEcho::Choice choice,
                                       int wakeFd, int &error)
{
    std::unique_ptr<IcmpSocketEcho> echo;
    // The thread is joined before returning, so the references captured by the lambda stay valid.
    std::thread([&] {
        // If entering the namespace fails, echo stays null and error holds errno.
        if (ns.enter())
            echo = IcmpSocketEcho::open(wakeFd, error, choice);
        else
            error = errno;
    }).join();
    return echo;
}

TEST(IcmpSocketEcho, RawSocketGetsLoopbackEchoReply)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a raw socket needs root here";
    int error = 0;
    auto echo = IcmpSocketEcho::open(-1, error, IcmpSocketEcho::Choice::Any);
    ASSERT_TRUE(echo) << strerror(error);
    const EchoReply reply = echo->sendEcho(ip("127.0.0.1"), 64, 2000);
    EXPECT_EQ(reply.status, Status::Answered);
    EXPECT_EQ(dotted(reply.from), "127.0.0.1");
    EXPECT_EQ(reply.icmpType, 0);
}

TEST(IcmpSocketEcho, DatagramSocketNeedsThePingGroupRange)
{
    const std::string why = test::NetNamespace::unavailableReason();
    if (!why.empty())
        GTEST_SKIP() << why;
    test::NetNamespace ns("dgram");
    ASSERT_TRUE(ns.ok()) << ns.error();
    // A range whose low end is above its high end admits no group, so opening a datagram socket
    // fails with EACCES.
    ASSERT_TRUE(ns.setSysctl("net/ipv4/ping_group_range", "1 0"));
    int error = 0;
    EXPECT_FALSE(openIn(ns, IcmpSocketEcho::Choice::DatagramOnly, -1, error));
    EXPECT_EQ(error, EACCES);
    // Root may still fall back to the raw socket.
    auto echo = openIn(ns, IcmpSocketEcho::Choice::Any, -1, error);
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->kind(), Kind::Raw);
}

// A scripted route: hop 1 answers at once, hop 2 after 150 ms, hop 3 never,
// hop 4 after 300 ms, the destination from TTL 5 on.
class ScriptedRoute : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        const std::string why = test::NetNamespace::unavailableReason();
        if (!why.empty())
            GTEST_SKIP() << why;
        m_ns = std::make_unique<test::NetNamespace>("echo");
        ASSERT_TRUE(m_ns->ok()) << m_ns->error();
        // This range admits every group, so the datagram path can open without privilege.
        ASSERT_TRUE(m_ns->setSysctl("net/ipv4/ping_group_range", "0 2147483647"));
        m_route = std::make_unique<test::TunRoute>(
            *m_ns, UMB_TUNRESPONDER,
            std::vector<std::string>{"10.99.1.1", "10.99.1.2+150", "*", "10.99.1.4+300"});
        ASSERT_TRUE(m_route->ok()) << m_route->error();
    }

    std::unique_ptr<IcmpSocketEcho> open(int wakeFd = -1)
    {
        int error = 0;
        // only() pins the parameter's kind, so a failure cannot be hidden by falling back to the
        // other socket.
        auto echo = openIn(*m_ns, only(GetParam()), wakeFd, error);
        EXPECT_TRUE(echo) << strerror(error);
        if (echo) {
            EXPECT_EQ(echo->kind(), GetParam());
        }
        return echo;
    }

    const std::uint32_t m_destination = ip("10.99.0.100");
    std::unique_ptr<test::NetNamespace> m_ns;
    std::unique_ptr<test::TunRoute> m_route;
};

TEST_P(ScriptedRoute, EveryKindOfAnswerNamesItsNode)
{
    auto echo = open();
    ASSERT_TRUE(echo);
    struct Probe {
        std::uint8_t ttl;
        Status status;
        const char *from;
        int type;
    } probes[] = {
        {1, Status::Answered, "10.99.1.1", 11},
        {5, Status::Answered, "10.99.0.100", 0},
        {3, Status::TimedOut, "", -1},
        {2, Status::Answered, "10.99.1.2", 11},
        {30, Status::Answered, "10.99.0.100", 0},
    };
    for (const Probe &p : probes) {
        SCOPED_TRACE(int(p.ttl));
        // The 1000 ms timeout is longer than the 150 ms and 300 ms hop delays.
        const EchoReply reply = echo->sendEcho(m_destination, p.ttl, 1000);
        EXPECT_EQ(reply.status, p.status);
        EXPECT_EQ(reply.icmpType, p.type);
        if (p.status == Status::Answered) {
            EXPECT_EQ(dotted(reply.from), p.from);
        }
    }
}

TEST_P(ScriptedRoute, LateAnswerOfATimedOutProbeIsDropped)
{
    auto echo = open();
    ASSERT_TRUE(echo);
    // 50 ms is shorter than hop 2's 150 ms delay. Its late answer carries the old sequence number
    // and is skipped while the TTL 4 probe waits about 300 ms.
    EXPECT_EQ(echo->sendEcho(m_destination, 2, 50).status, Status::TimedOut);
    // Hop 2's answer to the first probe arrives while this one waits.
    const EchoReply reply = echo->sendEcho(m_destination, 4, 2000);
    EXPECT_EQ(reply.status, Status::Answered);
    EXPECT_EQ(dotted(reply.from), "10.99.1.4");
}

TEST_P(ScriptedRoute, TwoHandlesNeverTakeEachOthersAnswers)
{
    // Both handles share one namespace: raw handles get distinct identifiers, and datagram ones
    // get whatever the kernel assigns.
    auto slow = open();
    auto fast = open();
    ASSERT_TRUE(slow && fast);
    EchoReply slowReply, fastReply;
    std::thread a([&] { slowReply = slow->sendEcho(m_destination, 2, 2000); });
    // Three TTL 1 probes are answered at once while the slow handle waits 150 ms for hop 2, so
    // answers for both handles are in flight together.
    std::thread b([&] {
        for (int i = 0; i < 3; ++i)
            fastReply = fast->sendEcho(m_destination, 1, 2000);
    });
    a.join();
    b.join();
    EXPECT_EQ(dotted(slowReply.from), "10.99.1.2");
    EXPECT_EQ(dotted(fastReply.from), "10.99.1.1");
}

TEST_P(ScriptedRoute, WakeDescriptorEndsTheWait)
{
    // An eventfd stays readable after a write until something reads it, and sendEcho only polls
    // it.
    const int wake = eventfd(0, EFD_CLOEXEC);
    ASSERT_GE(wake, 0);
    auto echo = open(wake);
    ASSERT_TRUE(echo);
    std::thread stopper([wake] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::uint64_t one = 1;
        EXPECT_EQ(write(wake, &one, sizeof one), 8);
    });
    const auto start = Clock::now();
    // Hop 3 never answers, so only the wake descriptor can end this wait before the 5000 ms
    // timeout.
    const EchoReply reply = echo->sendEcho(m_destination, 3, 5000);
    const auto waited = Clock::now() - start;
    stopper.join();
    EXPECT_EQ(reply.status, Status::Stopped);
    EXPECT_LT(waited, std::chrono::milliseconds(4000));
    // Once stopped, later requests do not wait either.
    EXPECT_EQ(echo->sendEcho(m_destination, 3, 5000).status, Status::Stopped);
    close(wake);
}

TEST_P(ScriptedRoute, NoRouteFailsAtOnce)
{
    auto echo = open();
    ASSERT_TRUE(echo);
    const EchoReply reply = echo->sendEcho(ip("10.98.0.1"), 1, 5000);
    EXPECT_EQ(reply.status, Status::Failed);
    EXPECT_EQ(reply.error, ENETUNREACH);
}

// The name generator gives readable suffixes such as Datagram and Raw instead of index numbers.
INSTANTIATE_TEST_SUITE_P(Sockets, ScriptedRoute, ::testing::Values(Kind::Datagram, Kind::Raw),
                         [](const auto &info) { return info.param == Kind::Datagram ? "Datagram" : "Raw"; });

} // namespace
} // namespace umb
