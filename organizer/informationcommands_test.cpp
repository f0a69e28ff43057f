// pagewarden --host-info and --domain-info, run as the program, against a
// page server and the RIPE fixture on 127.0.0.1.
#include "process.h"
#include "riperecords.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace umb {
namespace {

using test::HttpReply;
using test::HttpRequest;
using test::runProcess;
using test::TestHttpServer;

// The RIPE search path gets the fixture's records; "/missing" and an empty target get 404, and
// every other target gets a default HttpReply, so the domain check finds a server that answers.
HttpReply reply(const HttpRequest &r)
{
    if (r.target.starts_with("/whois/search"))
        return test::loopbackRipeReply();
    HttpReply out;
    if (r.target == "/missing" || r.target.empty()) {
        out.status = 404;
    }
    return out;
}

class InformationCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh HOME per process, so the program's own folders end up in a temporary place that
        // TearDown removes.
        home = std::filesystem::temp_directory_path() / ("pagewarden-info-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    test::ProcessResult pagewarden(std::vector<std::string> args)
    {
        args.insert(args.begin(), UMB_PAGEWARDEN);
        // HOME is set and both XDG variables are emptied, so every folder the program derives
        // comes from this HOME.
        return runProcess(args, 60000, {"HOME=" + home.string(), "XDG_DATA_HOME=", "XDG_CONFIG_HOME="});
    }

    // One server for the fixture's lifetime, serving both the page the name check requests and the
    // RIPE fixture.
    TestHttpServer server{reply};
    std::filesystem::path home;
};

TEST_F(InformationCommands, DomainReportPrintsWhatThePaneShows)
{
    // The name is the server's host and port, so the address check reaches the test server, and
    // --ripe-url sends the lookup there too.
    const auto r = pagewarden({"--domain-info", "127.0.0.1:" + std::to_string(server.port()), "--ripe-url",
                               server.url("/whois/search")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);)
        got.push_back(l);
    // Fifteen lines in all; the indices below pick the title, the name and address lines and three
    // RIPE record lines.
    ASSERT_EQ(got.size(), 15u) << r.out;
    EXPECT_EQ(got[1], "Domain Information:");
    EXPECT_EQ(got[7], "Domain name:\t\t127.0.0.1");
    EXPECT_EQ(got[8], "Domain address:\t\t127.0.0.1");
    EXPECT_EQ(got[10], "\tinetnum:\t\t127.0.0.0 - 127.255.255.255");
    EXPECT_EQ(got[11], "\tnetname:\t\tLOOPBACK");
    EXPECT_EQ(got[14], "\torigin:\t\tAS0");
}

TEST_F(InformationCommands, RefusedNamesPrintNothing)
{
    const std::string ripe = server.url("/whois/search");
    // Two kinds of refusal: a full URL, which starts with "http", and port 1, where no server
    // answers.
    for (const std::string &name : {server.url("/"), std::string("127.0.0.1:1")}) {
        const auto r = pagewarden({"--domain-info", name, "--ripe-url", ripe});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_NE(r.err.find("pagewarden: " + name + ": "), std::string::npos) << r.err;
        // Exactly one newline: a refusal prints a single error line and nothing on standard
        // output.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Only a missing value is a usage error.
    EXPECT_EQ(pagewarden({"--domain-info"}).exitCode, 2);
}

TEST_F(InformationCommands, HostReportToRtf)
{
    // Without --rtf the report goes to standard output, beginning with the computer name line.
    const auto plain = pagewarden({"--host-info"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.rfind("Computer Name:\t", 0), 0u) << plain.out;
    EXPECT_NE(plain.out.find("\nUser Profile:\t" + home.string() + "\n"), std::string::npos) << plain.out;
    // The window's engine keeps its cookies where the report says.
    EXPECT_NE(plain.out.find("\nCookies Path:\t" + home.string() + "/.local/share/umbrane/WebEngine\n"),
              std::string::npos)
        << plain.out;

    // With --rtf the report goes only to the file, which must begin as an RTF document and hold
    // the folder labels.
    const std::string file = (home / "host.rtf").string();
    const auto rtf = pagewarden({"--host-info", "--rtf", file});
    EXPECT_EQ(rtf.exitCode, 0) << rtf.err;
    EXPECT_EQ(rtf.out, "");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(text.find("Favorites Path:"), std::string::npos);
}

} // namespace
} // namespace umb
