/*
 * Tests the RIPE lookup and the headless lookup command against a local HTTP server whose replies
 * are built from small XML helpers. attributes, object and resources assemble a search-service
 * document, and xml wraps it in an HTTP reply with a status. A parameterised suite checks the
 * lines LookupRipeInfo leaves in a StyledDocument for each reply shape. Further tests cover a very
 * long attribute list, the request URL and header, unreachable and stalled services, numbering and
 * colours over several addresses, and runLookupCommand's output and exit codes.
 */
#include "lookupcommands.h"
#include "loopbackport.h"
#include "ripelookup.h"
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

// Names and values go in unescaped, so callers must pass text that is already valid XML, such as
// &amp; for an ampersand.
std::string attributes(const std::vector<std::pair<std::string, std::string>> &list)
{
    std::string out = "<attributes>\n";
    for (const auto &[name, value] : list)
        out += "  <attribute name=\"" + name + "\" value=\"" + value + "\"/>\n";
    return out + "</attributes>\n";
}

// An object as the search service sends it: link, source and primary key
// before the attribute list, unless withLink is false.
std::string object(const std::string &attrs, bool withLink = true)
{
    std::string out = "<object type=\"inetnum\">\n";
    if (withLink)
        out += "<link xlink:type=\"locator\" xlink:href=\"https://rest.db.ripe.net/ripe/inetnum/x\"/>\n";
    out += "<source id=\"ripe\"/>\n<primary-key><attribute name=\"inetnum\" value=\"x\"/></primary-key>\n";
    return out + attrs + "</object>\n";
}

// Places the objects under whois-resources/objects, the path writeReply reads. The service and
// terms siblings show that other children are ignored.
std::string resources(const std::string &objects)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<whois-resources xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
           "<service name=\"search\"/>\n<objects>\n" +
           objects + "</objects>\n<terms-and-conditions xlink:type=\"locator\"/>\n</whois-resources>\n";
}

// Five attributes; the last one, source, is never written, so the expected lines stop at descr.
const std::string kInetnum = attributes({{"inetnum", "193.0.0.0 - 193.0.7.255"},
                                         {"netname", "RIPE-NCC"},
                                         {"language", "EN"},
                                         {"descr", "R&amp;D \xC3\xA9tage"},
                                         {"source", "RIPE"}});
// Three attributes give two lines, because source drops out again.
const std::string kRoute = attributes({{"route", "193.0.0.0/21"}, {"origin", "AS3333"}, {"source", "RIPE"}});
// "language" has eight characters and so gets one tab; the others get two. The &amp; in descr
// comes back from the parser as a plain &.
const Lines kInetnumLines{"\tinetnum:\t\t193.0.0.0 - 193.0.7.255", "\tnetname:\t\tRIPE-NCC", "\tlanguage:\tEN",
                          "\tdescr:\t\tR&D \xC3\xA9tage"};
const Lines kRouteLines{"\troute:\t\t193.0.0.0/21", "\torigin:\t\tAS3333"};

// Joins line lists in order to build a whole expected document.
Lines concat(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One reply shape: the server's reply, the document lines it should leave, and what LookupRipeInfo
// should return.
struct RipeCase {
    const char *name;
    HttpReply reply;
    Lines lines;
    bool ok;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const RipeCase &c, std::ostream *os) { *os << c.name; }

// Any status other than 200 is given the reason "Not Found", which is enough for the 404 and 500
// cases used here.
HttpReply xml(const std::string &body, int status = 200)
{
    HttpReply r;
    r.status = status;
    r.reason = status == 200 ? "OK" : "Not Found";
    r.headers = {{"Content-Type", "application/xml"}};
    r.body = body;
    return r;
}

class RipeReplies : public ::testing::TestWithParam<RipeCase> {};

TEST_P(RipeReplies, LinesAsTheLogShowsThem)
{
    const RipeCase &c = GetParam();
    // Every request gets the case's fixed reply, whatever it asks.
    TestHttpServer server([&](const HttpRequest &) { return c.reply; });
    RipeLookup lookup(server.url("/whois/search"));
    StyledDocument doc;
    EXPECT_EQ(lookup.LookupRipeInfo("193.0.0.1", doc), c.ok);
    EXPECT_EQ(doc.lines(), c.lines);
}

// A lone first object prints its lines, the blank line, then the error. A one-attribute list
// prints nothing but still succeeds. An object without an attributes child fails at once. A 404
// fails even with a good body.
INSTANTIATE_TEST_SUITE_P(
    Ripe, RipeReplies,
    ::testing::Values(
        RipeCase{"two_objects", xml(resources(object(kInetnum) + object(kRoute))),
                 concat({kInetnumLines, {""}, kRouteLines}), true},
        RipeCase{"one_object_then_error", xml(resources(object(kInetnum))),
                 concat({kInetnumLines, {"", " Error ..."}}), false},
        RipeCase{"attribute_list_of_one_gives_no_line",
                 xml(resources(object(attributes({{"inetnum", "x"}})) + object(kRoute))),
                 concat({{""}, kRouteLines}), true},
        RipeCase{"object_without_link", xml(resources(object(kInetnum, false) + object(kRoute, false))),
                 concat({kInetnumLines, {""}, kRouteLines}), true},
        RipeCase{"object_without_attribute_list", xml(resources("<object type=\"x\"><link/></object>")),
                 {" Error ..."}, false},
        RipeCase{"malformed_xml", xml("<whois-resources><objects><object>"), {" Error ..."}, false},
        RipeCase{"other_document", xml("<html><body>maintenance</body></html>"), {" Error ..."}, false},
        RipeCase{"http_error_status", xml(resources(object(kInetnum) + object(kRoute)), 404), {" Error ..."},
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

// A reply within the size limit may list 200,000 attributes: each line is
// written once, in order, with no walk from the list's start per attribute
// (that took minutes), and comments between attributes do not count.
TEST(Ripe, LongAttributeListIsWrittenInOnePass)
{
    constexpr int count = 200000;
    std::string list = "<attributes>";
    for (int i = 0; i < count; ++i)
        list += "<attribute name=\"a" + std::to_string(i) + "\" value=\"v\"/><!-- c -->";
    list += "</attributes>";
    StyledDocument doc;
    ASSERT_TRUE(RipeLookup::writeReply(resources(object(list) + object(kRoute)), doc));
    const Lines lines = doc.lines();
    // 199,999 attribute lines (all but the last), one blank separator, and the route object's two
    // lines.
    ASSERT_EQ(lines.size(), size_t(count - 1) + 1 + kRouteLines.size());
    EXPECT_EQ(lines.front(), "\ta0:\t\tv");
    // "a199998" still has seven characters, so it too gets two tabs.
    EXPECT_EQ(lines[count - 2], "\ta" + std::to_string(count - 2) + ":\t\tv");
    // Index count - 1 is the blank line between the two objects.
    EXPECT_EQ(lines[count - 1], "");
}

TEST(Ripe, RequestCarriesSourceQueryAndEncodedAddress)
{
    TestHttpServer server([](const HttpRequest &) { return xml(resources(object(kInetnum) + object(kRoute))); });
    RipeLookup lookup(server.url("/whois/search"));
    StyledDocument doc;
    lookup.LookupRipeInfo("193.0.0.1", doc);
    // The space and the colon must come out percent-encoded.
    lookup.LookupRipeInfo("CLIENT SENT:", doc); // an address-list line after a whois query
    // &, = and # are encoded, so the whole address stays one query value and is not cut into extra
    // parameters or a fragment.
    lookup.LookupRipeInfo("a&b=c#d", doc);
    const auto requests = server.requests();
    // One request per call, even though the replies are identical.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/whois/search?source=ripe&query-string=193.0.0.1");
    EXPECT_EQ(requests[1].target, "/whois/search?source=ripe&query-string=CLIENT%20SENT%3A");
    EXPECT_EQ(requests[2].target, "/whois/search?source=ripe&query-string=a%26b%3Dc%23d");
    // Checks that the Accept header set by fetch reaches the server.
    EXPECT_NE(requests[0].header("Accept").find("application/xml"), std::string::npos);
}

TEST(Ripe, UnreachableOrStalledServiceEndsInErrorLine)
{
    // Nothing listens on a port that was just free.
    const int port = test::freeLoopbackPort();
    ASSERT_NE(port, 0);
    StyledDocument refused;
    // A refused connection fails inside the transfer and leaves only the error line.
    EXPECT_FALSE(RipeLookup("http://127.0.0.1:" + std::to_string(port) + "/whois/search")
                     .LookupRipeInfo("193.0.0.1", refused));
    EXPECT_EQ(refused.lines(), Lines{" Error ..."});

    TestHttpServer server([](const HttpRequest &) {
        HttpReply r = xml(resources(object(kInetnum) + object(kRoute)));
        // The server stops partway through its reply, so only totalTimeout, cut to 400 ms below,
        // can end the transfer.
        r.stallAfter = 40;
        return r;
    });
    RipeLookup lookup(server.url("/whois/search"));
    lookup.totalTimeout = std::chrono::milliseconds(400);
    StyledDocument stalled;
    EXPECT_FALSE(lookup.LookupRipeInfo("193.0.0.1", stalled));
    EXPECT_EQ(stalled.lines(), Lines{" Error ..."});
}

TEST(Ripe, IpInformationNumbersAddressesWithBlankLinesAndColours)
{
    TestHttpServer server([](const HttpRequest &r) {
        // A 500 for the second address makes that lookup fail while the first succeeds, so
        // writeIpInformation returns 1.
        if (r.target.find("10.9.9.9") != std::string::npos)
            return xml("", 500);
        return xml(resources(object(kInetnum) + object(kRoute)));
    });
    RipeLookup lookup(server.url("/whois/search"));
    StyledDocument doc;
    EXPECT_EQ(lookup.writeIpInformation({"193.0.0.1", "10.9.9.9"}, doc), 1);
    // Every block ends in two empty lines. The failed block keeps its header and blank line before
    // the error line.
    EXPECT_EQ(doc.lines(), concat({{"1. IP [193.0.0.1] INFORMATION:", ""},
                                   kInetnumLines,
                                   {""},
                                   kRouteLines,
                                   {"", ""},
                                   {"2. IP [10.9.9.9] INFORMATION:", "", " Error ...", "", ""}}));
    // Paragraph 0 is the header, 1 the blank line, 2 the first inetnum line. The first route line
    // comes after the four inetnum lines and the separator, at 2 + 4 + 1 = 7.
    const auto &p = doc.paragraphs();
    EXPECT_EQ(p[0].runs[0].style.color, RipeHeaderColor);
    EXPECT_EQ(p[2].runs[0].style.color, RipeFirstObjectColor);
    EXPECT_EQ(p[2 + kInetnumLines.size() + 1].runs[0].style.color, RipeSecondObjectColor);
}

TEST(Ripe, HeadlessCommandPrintsTheLinesAndFailsWhenNothingWasFound)
{
    TestHttpServer server([](const HttpRequest &) { return xml(resources(object(kInetnum) + object(kRoute))); });
    // With no --rtf the report is printed on stdout, one text line per document line.
    testing::internal::CaptureStdout();
    const auto status = runLookupCommand({"--ripe", "193.0.0.1", "--ripe-url", server.url("/whois/search")});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    std::string expected = "1. IP [193.0.0.1] INFORMATION:\n\n";
    for (const std::string &l : kInetnumLines)
        expected += l + "\n";
    expected += "\n";
    for (const std::string &l : kRouteLines)
        expected += l + "\n";
    // These two newlines are the empty lines that close the address block.
    expected += "\n\n";
    EXPECT_EQ(out, expected);

    // A body that is not XML makes the only lookup fail, so the command exits 1. It still prints
    // the header and the error line.
    TestHttpServer broken([](const HttpRequest &) { return xml("<oops", 200); });
    testing::internal::CaptureStdout();
    EXPECT_EQ(runLookupCommand({"--ripe", "1.2.3.4", "--ripe-url", broken.url("/s")}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1. IP [1.2.3.4] INFORMATION:\n\n Error ...\n\n\n");
}

TEST(Ripe, HeadlessUsageErrors)
{
    // Arguments without --ripe or --whois are left for the caller.
    EXPECT_EQ(runLookupCommand({"example.com"}), std::nullopt);
    testing::internal::CaptureStderr();
    // --ripe with no address, --whois with no host, an unknown option, and the server "h:99999"
    // each give usage status 2 with a message on stderr.
    EXPECT_EQ(runLookupCommand({"--ripe"}), 2);
    EXPECT_EQ(runLookupCommand({"--whois"}), 2);
    EXPECT_EQ(runLookupCommand({"--whois", "x", "--bogus"}), 2);
    EXPECT_EQ(runLookupCommand({"--whois", "x", "--whois-server", "h:99999"}), 2);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

} // namespace
} // namespace umb
