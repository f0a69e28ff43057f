/*
 * Tests case-insensitive replacement on small cases, then reformatWhoisReply on a sample reply
 * mixing upper and lower case. It then runs the headless lookup command against a local test whois
 * server. The command prints plain text with line breaks cut to "\n", writes RTF to a file when
 * asked, and exits 1 with the error text when nothing listens.
 */
#include "lookupcommands.h"
#include "loopbackport.h"
#include "testwhoisserver.h"
#include "whoisreformat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace umb {
namespace {

// count is the number replaceAllText must return.
struct ReplaceCase {
    const char *name;
    std::string text, find, replacement, expected;
    int count;
};

void PrintTo(const ReplaceCase &c, std::ostream *os) { *os << c.name; }

class ReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, Replaces)
{
    const ReplaceCase &c = GetParam();
    std::string text = c.text;
    EXPECT_EQ(replaceAllText(text, c.find, c.replacement), c.count);
    EXPECT_EQ(text, c.expected);
}

// Matching ignores case both ways, and inserted text is never searched again. Back-to-back matches
// are both replaced. No match leaves the text alone and returns 0, and a match at the very end is
// found.
INSTANTIATE_TEST_SUITE_P(
    Whois, ReplaceAll,
    ::testing::Values(
        ReplaceCase{"case_ignored", "a Notice: b notice: c", "NOTICE:", "[N]", "a [N] b [N] c", 2},
        ReplaceCase{"replacement_holding_find_is_not_rescanned", "NOTICE:x", "NOTICE:", "\r\nNOTICE:\r\n\r\n",
                    "\r\nNOTICE:\r\n\r\nx", 1},
        ReplaceCase{"partial_words_match", "(1)(1)", "(1)", "\r\n\r\n(1) ", "\r\n\r\n(1) \r\n\r\n(1) ", 2},
        ReplaceCase{"no_match", "nothing here", "(2)", "x", "nothing here", 0},
        ReplaceCase{"match_at_end", "end NOTICE:", "notice:", "N", "end N", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Each marker is followed by a space in the reply. The reformatted text therefore shows the
// replacement's own ending and then that space: "\r\n\r\n The" and "(1)  allow".
const std::string kReply = "   Domain Name: EXAMPLE.COM\r\n"
                           "   Registrar: RESERVED-Internet Assigned Numbers Authority\r\n"
                           ">>> Last update of whois database: 2026-12-12T18:00:00Z <<<\r\n"
                           "notice: The expiration date displayed in this record is the date the\r\n"
                           "Terms of Use: You are not authorized to access or query our Whois\r\n"
                           "by the following terms of use: You agree that you may use this Data only\r\n"
                           "under no circumstances will you use this Data to: (1) allow, enable, or\r\n"
                           "otherwise support the transmission of mass unsolicited; or (2) enable high volume\r\n";

TEST(Whois, ReformatsNoticeTermsAndNumbers)
{
    const std::string out = reformatWhoisReply(kReply);
    // The doubled break comes from the reply's own "\r\n" before the inserted one.
    EXPECT_NE(out.find("\r\n\r\nNOTICE:\r\n\r\n The expiration"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\n\r\nTERMS OF USE:\r\n\r\n You are"), std::string::npos) << out;
    // Every occurrence, whatever its case.
    EXPECT_NE(out.find("following \r\nTERMS OF USE:\r\n\r\n You agree"), std::string::npos) << out;
    EXPECT_NE(out.find("Data to: \r\n\r\n(1)  allow"), std::string::npos) << out;
    EXPECT_NE(out.find("unsolicited; or \r\n\r\n(2)  enable"), std::string::npos) << out;
    // Every lowercase "notice:" has been replaced.
    EXPECT_EQ(out.find("notice:"), std::string::npos);
}

// The server records the query it got. Output must start with the reply's first line, with every
// "\r\n" now "\n".
TEST(Whois, HeadlessCommandPrintsReformattedReply)
{
    test::TestWhoisServer server(test::TestWhoisServer::Mode::Answer, kReply);
    testing::internal::CaptureStdout();
    const auto status = runLookupCommand({"--whois", "example.com", "--whois-server",
                                          "127.0.0.1:" + std::to_string(server.port())});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(server.received(), "example.com\r\n");
    EXPECT_EQ(out.rfind("   Domain Name: EXAMPLE.COM\n", 0), 0u) << out;
    EXPECT_NE(out.find("\n\nNOTICE:\n\n The expiration"), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos);
}

// The byte 0xE9, read as Latin-1, becomes an RTF Unicode escape with "?" as fallback. Nothing goes
// to stdout when --rtf is given.
TEST(Whois, HeadlessCommandWritesRtf)
{
    test::TestWhoisServer server(test::TestWhoisServer::Mode::Answer, "Domain: caf\xE9.com\r\n");
    const std::string path = ::testing::TempDir() + "whois-" + std::to_string(::getpid()) + ".rtf";
    testing::internal::CaptureStdout();
    EXPECT_EQ(runLookupCommand({"--whois", "x", "--whois-server", "127.0.0.1:" + std::to_string(server.port()),
                                "--rtf", path}),
              0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_NE(s.str().find("Domain: caf\\u233?.com\\par"), std::string::npos) << s.str(); // Latin-1 reply
    std::filesystem::remove(path);
}

TEST(Whois, HeadlessFailureExitsNonZeroWithErrorText)
{
    // A port that was just free: nothing listens there.
    const int port = test::freeLoopbackPort();
    ASSERT_NE(port, 0);
    const std::string server = "127.0.0.1:" + std::to_string(port);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto status = runLookupCommand({"--whois", "x", "--whois-server", server});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 1);
    // Exit status 1, with the server and the system's error text on stderr.
    EXPECT_EQ(err, server + ": Connection refused\n");
}

} // namespace
} // namespace umb
