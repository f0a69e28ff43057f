#include "domaininformation.h"
#include "hostinformation.h"
#include "ripelookup.h"
#include "riperecords.h"
#include "styleddocument.h"
#include "testhttpserver.h"
#include "testwhoisserver.h"

#include <gtest/gtest.h>

namespace umb {
namespace {

using test::HttpReply;
using test::HttpRequest;
using test::TestHttpServer;
using Lines = std::vector<std::string>;

// A host source with only a computer name, so the host report's first line is known.
class EmptySource : public HostInformationSource {
public:
    std::string computerName() const override { return "pc"; }
    std::string localAddress() const override { return {}; }
    std::string homePage() const override { return {}; }
    std::string lastVisitedPage() const override { return {}; }
    std::string currentAddress() const override { return {}; }
    std::string folder(HostFolder) const override { return {}; }
};

TEST(DomainReport, TimeLinesWithoutLeadingZeros)
{
    // Every field below ten shows as a single digit, and the milliseconds show as 30, not 030.
    ReportTime t;
    t.year = 2012;
    t.month = 3;
    t.day = 5;
    t.hour = 9;
    t.minute = 5;
    t.second = 7;
    t.millisecond = 30;
    EXPECT_EQ(reportDateLine(t), "Date: 5.3.2012");
    EXPECT_EQ(reportTimeLine(t), "Time: 9:5:7, 30 ms");
}

TEST(DomainReport, HostOfTypedDomain)
{
    // Only a colon followed by digits counts as a port. An empty port, or one with a letter in it,
    // leaves the text whole, so it resolves or fails as typed.
    const std::pair<const char *, const char *> cases[] = {
        {"example.org", "example.org"},
        {"example.org:8080", "example.org"},
        {"example.org:", "example.org:"},
        {"example.org:80a", "example.org:80a"},
    };
    for (const auto &[typed, host] : cases)
        EXPECT_EQ(domainHost(typed), host) << typed;
}

// A page server and the RIPE fixture on 127.0.0.1: the typed domain is
// probed, resolved and its records written in the report's order.
class InformationCommand : public ::testing::Test {
protected:
    // The page server echoes the request target and reads pageStatus when each request arrives, so
    // a test can switch it to 404 between calls.
    TestHttpServer pages{[this](const HttpRequest &r) {
        HttpReply reply;
        reply.status = pageStatus;
        reply.reason = pageStatus == 200 ? "OK" : "Not Found";
        reply.body = r.target;
        return reply;
    }};
    TestHttpServer ripeServer{[](const HttpRequest &) { return test::loopbackRipeReply(); }};
    // Declared after ripeServer, so its URL exists when the lookup is built.
    RipeLookup ripe{ripeServer.url("/whois/search")};
    int pageStatus = 200;
    EmptySource host;

    std::string domain() const { return "127.0.0.1:" + std::to_string(pages.port()); }
};

TEST_F(InformationCommand, DomainReportWithRipeRecords)
{
    StyledDocument doc;
    doc.addLine("old text");
    EXPECT_EQ(RunInformationCommand(domain(), doc, host, ripe), InformationResult::DomainReport);
    Lines lines = doc.lines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_TRUE(lines[4].starts_with("Date: ")) << lines[4];
    EXPECT_TRUE(lines[5].starts_with("Time: ") && lines[5].ends_with(" ms")) << lines[5];
    lines[4] = "Date";
    lines[5] = "Time";
    const Lines expected{"",
                         "Domain Information:",
                         "(standart edition)",
                         "",
                         "Date",
                         "Time",
                         "",
                         "Domain name:\t\t127.0.0.1",
                         "Domain address:\t\t127.0.0.1",
                         "",
                         "\tinetnum:\t\t127.0.0.0 - 127.255.255.255",
                         "\tnetname:\t\tLOOPBACK",
                         "",
                         "\troute:\t\t127.0.0.0/8",
                         "\torigin:\t\tAS0"};
    EXPECT_EQ(lines, expected);
    // Exactly one RIPE query, for the resolved address rather than the typed text with its port.
    ASSERT_EQ(ripeServer.requests().size(), 1u);
    EXPECT_EQ(ripeServer.requests()[0].target, "/whois/search?source=ripe&query-string=127.0.0.1");

    // Title bold teal, the rest of the header regular teal.
    const auto &paragraphs = doc.paragraphs();
    EXPECT_TRUE(paragraphs[1].runs.at(0).style.bold);
    EXPECT_EQ(paragraphs[1].runs.at(0).style.color, DomainReportColor);
    EXPECT_FALSE(paragraphs[2].runs.at(0).style.bold);
    EXPECT_TRUE(paragraphs[7].runs.at(0).style.bold);
}

TEST_F(InformationCommand, RefusedTextsWriteNothing)
{
    const auto refused = [&](const std::string &text) {
        StyledDocument doc;
        doc.addLine("old text");
        EXPECT_EQ(RunInformationCommand(text, doc, host, ripe), InformationResult::Refused) << text;
        EXPECT_TRUE(doc.lines().empty()) << text;
    };
    // The page server's own URL begins with "http" and is refused; with 404 the check then refuses
    // the bare domain too.
    refused(pages.url("/")); // a full address begins with "http"
    pageStatus = 404;
    refused(domain());
    // Neither refusal reaches the RIPE lookup.
    EXPECT_TRUE(ripeServer.requests().empty());
}

TEST_F(InformationCommand, EmptyTextGivesHostReport)
{
    StyledDocument doc;
    EXPECT_EQ(RunInformationCommand("", doc, host, ripe), InformationResult::HostReport);
    ASSERT_FALSE(doc.lines().empty());
    EXPECT_EQ(doc.lines()[0], "Computer Name:\tpc");
    // An empty text never probes the page server.
    EXPECT_TRUE(pages.requests().empty());
}

TEST(DomainReport, UnresolvableNameGetsDarkRedLine)
{
    TestHttpServer ripeServer([](const HttpRequest &) { return HttpReply{}; });
    const RipeLookup ripe(ripeServer.url("/whois/search"));
    StyledDocument doc;
    // A label longer than 63 characters fails in the resolver itself: no
    // query leaves the machine.
    const std::string name = std::string(64, 'x') + ".invalid";
    // ReportTime{} is enough here: only the error line is checked, and false means the name did
    // not resolve.
    EXPECT_FALSE(ShowDomainInformation(name, doc, ripe, ReportTime{}));
    const auto &paragraphs = doc.paragraphs();
    const Lines lines = doc.lines();
    // Nine lines with the error at index 7; beyond the prefix, the resolver's own message must add
    // some text.
    ASSERT_EQ(lines.size(), 9u);
    const std::string prefix = "Cannot resolve the domain name " + name + ": ";
    EXPECT_TRUE(lines[7].starts_with(prefix)) << lines[7];
    EXPECT_GT(lines[7].size(), prefix.size());
    EXPECT_EQ(paragraphs[7].runs.at(0).style.color, InfoErrorColor);
    EXPECT_TRUE(ripeServer.requests().empty());
}

} // namespace
} // namespace umb
