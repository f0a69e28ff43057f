/*
 * Tests the whois client against a local test server and against a listener kept from answering,
 * checking results, error text and the traffic callbacks. Tables of cases then test parseServer,
 * whoisReplyText and completeUtf8Prefix. Each query runs to completion on the test thread, so the
 * callbacks can collect into plain strings.
 */
#include "loopbackport.h"
#include "testwhoisserver.h"
#include "whoisclient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace umb {
namespace {

// Collects what the client reports through its callbacks; the lambdas capture this, so it must
// outlive the queries of the client it is attached to.
struct Traffic {
    std::string sent;
    std::string received;
    void attach(WhoisClient &c)
    {
        c.onSent = [this](std::string_view d) { sent += d; };
        c.onReceived = [this](std::string_view d) { received += d; };
    }
};

TEST(WhoisClient, QueryAndWholeReplyWithTraffic)
{
    std::string reply;
    // Grows the reply past 200000 bytes, many times the client's 16384-byte read buffer, so it
    // only matches if every read is appended in order.
    for (int i = 0; reply.size() < 200000; ++i)
        reply += "   Domain Name: EXAMPLE" + std::to_string(i) + ".COM\r\n";
    test::TestWhoisServer server(test::TestWhoisServer::Mode::Answer, reply);
    WhoisClient client("127.0.0.1", server.port());
    Traffic traffic;
    traffic.attach(client);
    const WhoisClient::Result r = client.query("example.com");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.reply, reply);
    EXPECT_EQ(traffic.sent, "example.com\r\n");
    // The received pieces joined must equal the reply, so no piece was passed twice or skipped.
    EXPECT_EQ(traffic.received, reply);
    EXPECT_EQ(server.received(), "example.com\r\n");
}

TEST(WhoisClient, RefusedConnectionGivesSystemText)
{
    // A port that was just free: nothing listens there.
    const int port = test::freeLoopbackPort();
    // 0 means no free port could be found.
    ASSERT_NE(port, 0);

    WhoisClient client("127.0.0.1", port);
    Traffic traffic;
    traffic.attach(client);
    const WhoisClient::Result r = client.query("example.com");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "127.0.0.1:" + std::to_string(port) + ": Connection refused");
    // The connection failed before the request went out, so onSent never fired.
    EXPECT_TRUE(traffic.sent.empty());
}

// A listener whose accept queue is full drops further SYNs, so a connect
// to it hangs: the way a host that never answers looks to the client.
TEST(WhoisClient, ConnectIsBounded)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    // A backlog of 0 keeps the accept queue tiny, and the listener never accepts.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len);
    std::vector<int> fillers;
    // Non-blocking connects that are never accepted fill the queue; their results are ignored.
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        fillers.push_back(fd);
    }
    ::usleep(100000);

    // The client connects only after the short pause above, which leaves the filler handshakes
    // time to settle.
    WhoisClient client("127.0.0.1", ntohs(addr.sin_port));
    // A short bound keeps the test quick; the query must fail with time-out text rather than hang.
    client.connectTimeout = std::chrono::milliseconds(300);
    const WhoisClient::Result r = client.query("example.com");
    // The fillers stay open until after the query, so the queue stays full while the client waits.
    for (int fd : fillers)
        ::close(fd);
    ::close(listener);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Connection timed out"), std::string::npos) << r.error;
}

// One bounded-failure scenario: how the server behaves, what it sends, the client's reply limit,
// the bytes expected to be kept and a fragment of the expected error.
struct BoundCase {
    const char *name;
    test::TestWhoisServer::Mode mode;
    std::string reply;
    size_t maxReply;
    std::string expectReply;
    std::string errorPart;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const BoundCase &c, std::ostream *os) { *os << c.name; }

class WhoisBounds : public ::testing::TestWithParam<BoundCase> {};

// A server that never answers, stalls or floods ends the query with an
// error, and the bytes that did arrive are kept.
TEST_P(WhoisBounds, EndsWithErrorAndKeepsWhatArrived)
{
    const BoundCase &c = GetParam();
    test::TestWhoisServer server(c.mode, c.reply);
    WhoisClient client("127.0.0.1", server.port());
    // A short idle limit makes stalled servers end the test in about 300 ms.
    client.idleTimeout = std::chrono::milliseconds(300);
    client.maxReply = c.maxReply;
    Traffic traffic;
    traffic.attach(client);
    const WhoisClient::Result r = client.query("example.com");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    EXPECT_EQ(r.reply, c.expectReply);
    // The callback saw exactly the kept bytes, also when the reply was cut at the limit.
    EXPECT_EQ(traffic.received, c.expectReply);
}

// The stall case expects 26 bytes: "Domain Name: " is 13, "EXAMPLE.COM" 11 and CR LF 2. The
// oversized case stalls instead of closing, so only the 1000-byte limit can end it.
INSTANTIATE_TEST_SUITE_P(
    Whois, WhoisBounds,
    ::testing::Values(
        BoundCase{"accepts_never_answers", test::TestWhoisServer::Mode::Silent, "", 1 << 20, "", "no data from the server"},
        BoundCase{"stalls_mid_reply", test::TestWhoisServer::Mode::StallAfterReply, "Domain Name: EXAMPLE.COM\r\n",
                  1 << 20, "Domain Name: EXAMPLE.COM\r\n", "(26 bytes received)"},
        BoundCase{"reply_too_large", test::TestWhoisServer::Mode::StallAfterReply, std::string(5000, 'x'), 1000,
                  std::string(1000, 'x'), "larger than 1000 bytes"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ServerCase {
    const char *spec;
    bool ok;
    const char *host;
    int port;
};

class WhoisServerSpec : public ::testing::TestWithParam<ServerCase> {};

TEST_P(WhoisServerSpec, Parses)
{
    const ServerCase &c = GetParam();
    std::string host;
    int port = 0;
    // Host and port are compared only for accepted specs.
    ASSERT_EQ(WhoisClient::parseServer(c.spec, &host, &port), c.ok) << c.spec;
    if (c.ok) {
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

// "::1" has two colons, so it is a bare address with the default port; ":43" leaves an empty host;
// "[::1" lacks its closing bracket.
INSTANTIATE_TEST_SUITE_P(Whois, WhoisServerSpec,
                         ::testing::Values(ServerCase{"whois.example.net", true, "whois.example.net", 43},
                                           ServerCase{"127.0.0.1:4343", true, "127.0.0.1", 4343},
                                           ServerCase{"::1", true, "::1", 43},
                                           ServerCase{"[::1]:4343", true, "::1", 4343},
                                           ServerCase{"host:0", false, "", 0},
                                           ServerCase{"host:65536", false, "", 0},
                                           ServerCase{"host:4x", false, "", 0},
                                           ServerCase{"host:", false, "", 0},
                                           ServerCase{":43", false, "", 0},
                                           ServerCase{"[::1", false, "", 0}));

TEST(WhoisReplyText, Utf8KeptLatin1Converted)
{
    EXPECT_EQ(whoisReplyText("Registrant: M\xC3\xBCller\r\n"), "Registrant: M\xC3\xBCller\r\n");
    // 0xFC alone is not valid UTF-8, so the text is read as Latin-1 and 0xFC becomes 0xC3 0xBC.
    EXPECT_EQ(whoisReplyText("Registrant: M\xFCller"), "Registrant: M\xC3\xBCller");
    // A lone lead byte at the end makes the whole input invalid, so 0xC3 itself is converted as
    // Latin-1 to 0xC3 0x83.
    EXPECT_EQ(whoisReplyText("cut \xC3"), "cut \xC3\x83");
    // The explicit length keeps the NUL byte, which is valid UTF-8 and passed through unchanged.
    EXPECT_EQ(whoisReplyText(std::string("nul\0x", 5)), std::string("nul\0x", 5));
}

TEST(WhoisReplyText, IncompleteUtf8TailIsHeldBack)
{
    const std::pair<std::string, size_t> cases[] = {
        {"abc", 3},
        {"ab\xC3", 2},             // first byte of a two-byte character
        {"ab\xC3\xBC", 4},         // complete
        {"a\xE2\x82", 1},          // two of three bytes
        {"a\xE2\x82\xAC", 4},      // complete euro sign
        {"\xF0\x9F\x98", 0},       // three of four bytes
        {"x\x80\x80\x80\x80", 5}, // stray continuations are not held back
        {"", 0},
    };
    // For "\xF0\x9F\x98" the scan passes two continuations, then finds the lead 0xF0, which needs
    // 4 bytes with only 3 there, so 0 is returned.
    for (const auto &[bytes, prefix] : cases)
        EXPECT_EQ(completeUtf8Prefix(bytes), prefix) << bytes;
}

} // namespace
} // namespace umb
