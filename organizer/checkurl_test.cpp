/*
 * Tests CheckURL against TestHttpServer, a local server whose answers come from replyFor, and
 * completeAddress against a table of typed addresses. The status table fixes which answers pass,
 * and the request log shows the agent, the cache header and that no redirect was followed. The
 * other tests cover addresses without a scheme, failed connections, a stalled TLS handshake and a
 * secure address sent to a plain server.
 */
#include "checkurl.h"
#include "loopbackport.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;

namespace {

// Maps each path to an answer; /ok is a plain 200 and any unknown path, such as /missing, is a
// 404.
HttpReply replyFor(const HttpRequest &req)
{
    HttpReply r;
    r.body = "<html><body>page</body></html>";
    if (req.target == "/ok")
        return r;
    if (req.target == "/found") {
        r.status = 302;
        r.reason = "Found";
        r.headers = {{"Location", "/missing"}};
    } else if (req.target == "/moved") {
        r.status = 301;
        r.reason = "Moved Permanently";
        r.headers = {{"Location", "/ok"}};
    } else if (req.target == "/error") {
        r.status = 500;
        r.reason = "Internal Server Error";
    } else if (req.target == "/huge") {
        // 50 << 20 is 52,428,800 bytes; the check still passes because it stops after the headers.
        r.body.assign(50u << 20, 'x'); // only the headers may be read
    } else if (req.target == "/stall") {
        r.body = "partial";
        r.stallAfter = 3;
    } else {
        r.status = 404;
        r.reason = "Not Found";
    }
    return r;
}

struct StatusCase {
    const char *path;
    bool expected;
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.path;
}

class CheckUrlStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CheckUrlStatus, OnlyOkAndFoundPass)
{
    TestHttpServer server(replyFor);
    EXPECT_EQ(umb::CheckURL(server.url(GetParam().path)), GetParam().expected);
}

// Each case is named after its path without the leading slash; /found passes though its Location
// leads to a 404, since nothing is followed.
INSTANTIATE_TEST_SUITE_P(Statuses, CheckUrlStatus,
                         ::testing::Values(StatusCase{"/ok", true}, StatusCase{"/found", true},
                                           StatusCase{"/moved", false}, StatusCase{"/missing", false},
                                           StatusCase{"/error", false}, StatusCase{"/huge", true}),
                         [](const auto &info) { return std::string(info.param.path + 1); });

TEST(CheckUrl, AsksWithItsAgentPastCachesAndFollowsNoRedirect)
{
    TestHttpServer server(replyFor);
    ASSERT_TRUE(umb::CheckURL(server.url("/found")));
    ASSERT_FALSE(umb::CheckURL(server.url("/moved")));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u); // neither Location was followed
    for (const HttpRequest &req : requests) {
        EXPECT_EQ(req.method, "GET");
        EXPECT_EQ(req.header("User-Agent"), "InetURL:/1.0");
        EXPECT_EQ(req.header("Cache-Control"), "no-cache");
    }
}

TEST(CheckUrl, AddressWithoutSchemeGetsHttp)
{
    TestHttpServer server(replyFor);
    EXPECT_TRUE(umb::CheckURL("127.0.0.1:" + std::to_string(server.port()) + "/ok"));
    EXPECT_TRUE(umb::CheckURL("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/ok"));
}

TEST(CheckUrl, FailuresAreFalseNotErrors)
{
    EXPECT_FALSE(umb::CheckURL("http://127.0.0.1:" + std::to_string(umb::test::freeLoopbackPort()) + "/"));
    EXPECT_FALSE(umb::CheckURL(""));
    EXPECT_FALSE(umb::CheckURL("http://[::1"));
    EXPECT_FALSE(umb::CheckURL("ftp://127.0.0.1/"));
}

TEST(CheckUrl, ServerStallingBeforeTheHeadersTimesOut)
{
    // The server accepts and reads but never answers a TLS hello.
    TestHttpServer server(replyFor);
    umb::CheckUrlOptions quick;
    // The handshake never completes, so only this short whole-request timeout ends the check and
    // keeps the test fast.
    quick.timeout = 500ms;
    EXPECT_FALSE(umb::CheckURL("https://127.0.0.1:" + std::to_string(server.port()) + "/ok", quick));
}

TEST(CheckUrl, SecureAddressIsAskedAsSecure)
{
    // Asked over TLS, so the plain server sees a handshake and no HTTP request.
    TestHttpServer server(replyFor);
    umb::CheckUrlOptions quick;
    quick.timeout = 3s;
    EXPECT_FALSE(umb::CheckURL("HTTPS://127.0.0.1:" + std::to_string(server.port()) + "/ok", quick));
    // No HTTP request was parsed, yet one raw connection arrived, so the address was asked over
    // TLS and not rewritten to http.
    EXPECT_TRUE(server.requests().empty());
    const auto raw = server.rawConnections();
    ASSERT_EQ(raw.size(), 1u);
    ASSERT_FALSE(raw[0].empty());
    EXPECT_EQ(static_cast<unsigned char>(raw[0][0]), 0x16); // TLS handshake record
}

struct CompletionCase {
    const char *typed;
    const char *completed;
};

void PrintTo(const CompletionCase &c, std::ostream *os)
{
    *os << c.typed;
}

class AddressCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(AddressCompletion, KeepsSchemesAndAddsHttpOtherwise)
{
    EXPECT_EQ(umb::completeAddress(GetParam().typed), GetParam().completed);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressCompletion,
    ::testing::Values(CompletionCase{"example.org/page", "http://example.org/page"},
                      CompletionCase{"http://example.org", "http://example.org"},
                      CompletionCase{"HTTP://Example.org", "HTTP://Example.org"},
                      CompletionCase{"https://example.org", "https://example.org"},
                      CompletionCase{"HtTpS://example.org", "HtTpS://example.org"},
                      CompletionCase{"example.org/?u=https://x", "http://example.org/?u=https://x"},
                      CompletionCase{"", "http://"}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

} // namespace
