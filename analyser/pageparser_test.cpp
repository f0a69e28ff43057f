/*
 * Tests PageParser end to end, against a local TestHttpServer that serves fixed pages and against
 * pages built in memory and handed to parseLoaded. Recorder implements ParserEvents and turns each
 * callback into one line, "name|value|value", and keeps errors, document information and element
 * records apart, so tests can check order, values and counts. ParserTest starts one server per
 * test around fixtureReply and parses one path with the given limits. HostilePages runs each
 * HostileCase against its own server with a one-second stall timeout and a 2 MiB size bound, and
 * checks the walk result, the error lines in order and that Parse returns within 30 seconds.
 */
#include "pageparser.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using umb::TElementInfo;
using umb::test::HttpReply;
using umb::test::HttpRequest;
using umb::test::TestHttpServer;

namespace {

// Records every event as one line: the event name and its parameters.
class Recorder : public umb::ParserEvents {
public:
    // Every event in arrival order; tests take the text up to the first "|" as the event kind.
    std::vector<std::string> events;
    // Only the error text, without the address, in the order reported; the tests compare counts
    // and positions.
    std::vector<std::string> errors;
    // Each OnDocInfo text in order; the parse of the fixture gives 22 of them, in the fixed order
    // that DocumentInformationFromTheResponse lists.
    std::vector<std::string> docInfo;
    // One record per element callback, in the same order as the element lines in events, so index
    // 3 is the fourth element reported.
    std::vector<TElementInfo> elements;
    std::map<std::string, std::vector<std::string>> params; // by event name, last call

    // rfind with position 0 only matches at the start, so this is a starts-with test over every
    // line; an empty prefix matches whenever any event was recorded.
    bool has(const std::string &prefix) const
    {
        return std::any_of(events.begin(), events.end(), [&](const std::string &e) { return e.rfind(prefix, 0) == 0; });
    }
    // Joins the errors, each followed by a newline, for use as a gtest failure message.
    std::string errorText() const
    {
        std::string all;
        for (const auto &e : errors)
            all += e + "\n";
        return all;
    }

    // Any state other than busy and ready is written as "stopped", which CancelStopsAStalledLoad
    // expects as the last event.
    void OnStateChange(umb::TParserState s) override
    {
        log("State", {s == umb::TParserState::psBusy ? "busy" : s == umb::TParserState::psReady ? "ready" : "stopped"});
    }
    void OnStartParsing(const std::string &url) override { log("Start", {url}); }
    // The number is dropped, so the step lines are compared by their text alone.
    void OnParseDocument(std::int32_t, const std::string &m) override { log("Doc", {m}); }
    // The address goes into the event line but not into errors, so error checks see only the
    // message.
    void OnParseError(std::int32_t, const std::string &url, const std::string &e) override
    {
        errors.push_back(e);
        log("Error", {url, e});
    }
    void OnParseComplete() override { log("Complete", {}); }
    void OnQueryInfo(const std::string &m, const std::string &e, const std::string &d) override { log("Query", {m, e, d}); }
    void OnDocInfo(const std::string &t) override
    {
        docInfo.push_back(t);
        log("Info", {t});
    }
    void OnAnchor(const std::string &hRef, const std::string &Target, const std::string &Rel, const std::string &,
                  const std::string &, const std::string &, const std::string &Name, const std::string &Host,
                  const std::string &HostName, const std::string &PathName, const std::string &Port,
                  const std::string &Protocol, const std::string &Search, const std::string &Hash,
                  const std::string &AccessKey, const std::string &ProtocolLong, const std::string &MimeType,
                  const std::string &NameProp, const TElementInfo &el) override
    {
        // Three unnamed parameters are left out, so an anchor line has exactly 15 values after
        // "A"; the expected lines in ElementValuesAsTheDomGivesThem count on that.
        element("A", {hRef, Target, Rel, Name, Host, HostName, PathName, Port, Protocol, Search, Hash, AccessKey,
                      ProtocolLong, MimeType, NameProp},
                el);
    }
    void OnBase(const std::string &h, const std::string &t, const TElementInfo &el) override { element("BASE", {h, t}, el); }
    void OnBaseFont(const std::string &c, const std::string &f, std::int32_t s, const TElementInfo &el) override
    {
        element("BASEFONT", {c, f, std::to_string(s)}, el);
    }
    void OnBody(const std::string &bg, const std::string &, const std::string &, const std::string &,
                const std::string &, const std::string &, const std::string &bgColor, const std::string &text,
                const std::string &link, const std::string &, const std::string &, bool, const TElementInfo &el) override
    {
        // Only background, bgColor, text and link are kept, in that order.
        element("BODY", {bg, bgColor, text, link}, el);
    }
    void OnBR(const std::string &c, const TElementInfo &el) override { element("BR", {c}, el); }
    // Comments are logged under the tag "!", which the order checks expect.
    void OnComment(const std::string &t, const TElementInfo &el) override { element("!", {t}, el); }
    void OnDiv(const std::string &a, bool, const TElementInfo &el) override { element("DIV", {a}, el); }
    void OnFont(const std::string &c, const std::string &s, const std::string &f, const TElementInfo &el) override
    {
        element("FONT", {c, s, f}, el);
    }
    void OnForm(const std::string &a, const std::string &, const std::string &enc, const std::string &m,
                const std::string &, const std::string &n, const TElementInfo &el) override
    {
        element("FORM", {a, enc, m, n}, el);
    }
    void OnFrame(const std::string &s, const std::string &n, const TElementInfo &el) override { element("FRAME", {s, n}, el); }
    void OnFrameSet(const std::string &r, const std::string &c, const std::string &, const std::string &,
                    const std::string &, const std::string &, const std::string &, const TElementInfo &el) override
    {
        element("FRAMESET", {r, c}, el);
    }
    void OnHR(const std::string &a, const std::string &c, const std::string &w, const std::string &s, bool,
              const TElementInfo &el) override
    {
        element("HR", {a, c, w, s}, el);
    }
    void OnImage(const std::string &src, const umb::ImageElement &img, const TElementInfo &el) override
    {
        // The numbers are written as decimal text; a height the page gives as "x" appears as 0.
        element("IMG", {src, img.alt, img.longDesc, std::to_string(img.hspace), std::to_string(img.width),
                        std::to_string(img.height)},
                el);
    }
    void OnMarquee(const std::string &bg, const std::string &, const std::string &, const std::string &d,
                   const std::string &b, std::int32_t sa, std::int32_t, std::int32_t loop, std::int32_t, std::int32_t,
                   const TElementInfo &el) override
    {
        // Keeps five of the eleven values: the colour, d, b, sa and loop.
        element("MARQUEE", {bg, d, b, std::to_string(sa), std::to_string(loop)}, el);
    }
    void OnMeta(const std::string &he, const std::string &c, const std::string &n, const std::string &,
                const std::string &cs, const TElementInfo &el) override
    {
        element("META", {he, c, n, cs}, el);
    }
    void OnNoFrame(const TElementInfo &el) override { element("NOFRAMES", {}, el); }
    void OnScript(const std::string &src, const umb::ScriptElement &s, const TElementInfo &el) override
    {
        element("SCRIPT", {src, s.htmlFor, s.event}, el);
    }

private:
    // params is overwritten on each call with the same name, so it holds only the latest values
    // for each event kind.
    void log(const std::string &name, std::vector<std::string> values)
    {
        std::string line = name;
        for (const auto &v : values)
            line += "|" + v;
        events.push_back(line);
        params[name] = std::move(values);
    }
    // The record is stored before the line is logged, so elements and the element lines in events
    // stay in step.
    void element(const std::string &tag, std::vector<std::string> values, const TElementInfo &el)
    {
        elements.push_back(el);
        log(tag, std::move(values));
    }
};

// Exercises the walk: a title with spaces and a line break, a base that relative addresses resolve
// against, a script whose text holds "<", "&&" and "</p>", unclosed p tags, colours by name, short
// hex and an unknown word, entities in attributes and an address made only of spaces.
const char *kFixture = R"(<!DOCTYPE html>
<html lang="de"><head><title>  The
 Fixture </title>
<meta http-equiv="Content-Language" content="de-AT">
<base href="/docs/" target="_self">
<script src="lib/app.js" for="w" event="onload"></script>
<script>if (a < b && c > d) { s = "</p>"; }</script>
</head>
<body bgcolor="White" text="#0f0" link="chucknorris" background="bg.png">
<!-- note -->
<a href="../files/report.pdf?y=2#p3" target="_blank" rel="next" name="r" accesskey="k">R</a>
<a name="top">no address</a>
<a href="   ">blank</a>
<a href="http://Other.example:8080/">other</a>
<img src="i.png" alt="An &quot;image&quot;" longdesc="d.html" hspace="4" width="10" height="x">
<font color="red" size="+2" face="Courier">a<br clear="left">b</font>
<div align="center"><p>one<p>two &amp; <b>three</b></div>
<hr color="#123" width="50%" size="2">
<form action="post.cgi" method="POST" enctype="bogus" name="f"><input name="q" value="a&quot;b"></form>
<marquee bgcolor="yellow" direction="UP">m</marquee>
<basefont color="blue" face="Arial">
</body></html>)";

// Four paths have their own reply; any other path gets 404 with a small page of two paragraphs,
// which the parser still analyses. The second Set-Cookie is HttpOnly and must not appear in the
// document's Cookie line.
HttpReply fixtureReply(const HttpRequest &req)
{
    HttpReply r;
    if (req.target == "/page.html") {
        r.body = kFixture;
        r.headers = {{"Content-Type", "text/html; charset=utf-8"},
                     {"Content-Disposition", "inline"},
                     {"Last-Modified", "Tue, 15 Nov 1994 08:12:31 GMT"},
                     {"Set-Cookie", "visible=1; Path=/"},
                     {"Set-Cookie", "secret=2; Path=/; HttpOnly"}};
    } else if (req.target == "/moved") {
        // A redirect to /page.html; DocumentInformationFromTheResponse expects the followed
        // address as Location and URL.
        r.status = 302;
        r.reason = "Found";
        r.headers = {{"Location", "/page.html"}};
    } else if (req.target == "/frames.html") {
        r.body = "<html><head><title>F</title></head><frameset rows=\"50%,*\" cols=\"*\" id=\"fs\">"
                 "<frame src=\"a.html\" name=\"a\" id=\"main\" width=\"300\" height=\"200\"><frame src=\"b.html\">"
                 "<noframes>Your browser has no frames</noframes></frameset></html>";
    } else if (req.target == "/latin1.html") {
        // No closing quotes or headers beyond the charset: the single non-ASCII byte in the title
        // must be converted from the header's charset to UTF-8.
        r.body = "<html><head><title>Caf\xE9</title></head><body><p>x</p><p>y</p></body></html>";
        r.headers = {{"Content-Type", "text/html; charset=ISO-8859-1"}};
    } else {
        r.status = 404;
        r.reason = "Not Found";
        r.body = "<html><head><title>Missing</title></head><body><p>Not here</p><p>.</p></body></html>";
    }
    return r;
}

class ParserTest : public ::testing::Test {
protected:
    ParserTest()
        : server(fixtureReply)
    {
    }

    // The result of Parse is ignored here; tests judge the run by the recorded events.
    Recorder parse(const std::string &path, umb::ParserLimits limits = {})
    {
        Recorder rec;
        umb::PageParser(limits).Parse(server.url(path), rec);
        return rec;
    }

    TestHttpServer server;
};

TEST_F(ParserTest, EventsComeInTheComponentsOrder)
{
    const Recorder rec = parse("/page.html");
    ASSERT_TRUE(rec.errors.empty()) << rec.errorText();
    std::vector<std::string> kinds;
    for (const auto &e : rec.events)
        kinds.push_back(e.substr(0, e.find('|')));
    const std::vector<std::string> head(kinds.begin(), kinds.begin() + 13);
    // Thirteen kinds: the state, the start, five step messages, the query, four step messages,
    // then the first element, META.
    EXPECT_EQ(head, (std::vector<std::string>{"State", "Start", "Doc", "Doc", "Doc", "Doc", "Doc", "Query", "Doc", "Doc",
                                              "Doc", "Doc", "META"}));
    EXPECT_EQ(rec.events[0], "State|busy");
    EXPECT_EQ(rec.events[1], "Start|" + server.url("/page.html"));
    // The empty entry at index 5 keeps steps[i] aligned with events[2 + i]; events[7] is the query
    // line, checked on its own.
    const std::vector<std::string> steps = {"Getting CoCreateInstance: ", "Getting Set Client Site: ",
                                            "Getting Ambient Property Change: ", "Getting IConnectionPointContainer: ",
                                            "Getting ConnectionPoint.Advise ", "", "CreateURLMonikerEx: ",
                                            "CreateAsyncBindCtx: ", "Loading as IpersistMoniker ",
                                            "Loading from moniker: "};
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].empty())
            continue; // the query information sits here
        EXPECT_EQ(rec.events[2 + i], "Doc|" + steps[i] + "The operation was successful");
    }
    // The query carries the Content-Type, an empty value and the Content-Disposition header.
    EXPECT_EQ(rec.events[7], "Query|text/html; charset=utf-8||inline");
    // Elements in document order, then the 22 items, completion, Done, ready.
    const std::vector<std::string> order = {"META", "BASE", "SCRIPT", "SCRIPT", "BODY", "!", "A", "A", "A", "A", "IMG",
                                            "FONT", "BR", "DIV", "HR", "FORM", "MARQUEE", "BASEFONT"};
    // Elements begin at index 12, right after the last step message.
    EXPECT_EQ(std::vector<std::string>(kinds.begin() + 12, kinds.begin() + 12 + static_cast<long>(order.size())), order);
    const size_t n = kinds.size();
    // Asserted first so that the indexing from the end below stays inside the vector; the 3 is
    // completion, Done and the ready state.
    ASSERT_GE(n, 12 + order.size() + 22 + 3);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Info"), 22);
    EXPECT_EQ(kinds[n - 3], "Complete");
    // The elapsed text starts with two-digit seconds when under a minute, so "00 sec" requires the
    // parse to finish within a second.
    EXPECT_EQ(rec.events[n - 2].rfind("Doc|Done. Process Time: 00 sec : ", 0), 0u) << rec.events[n - 2];
    EXPECT_EQ(rec.events[n - 1], "State|ready");
}

TEST_F(ParserTest, ElementValuesAsTheDomGivesThem)
{
    const Recorder rec = parse("/page.html");
    const std::string port = std::to_string(server.port());
    const std::string root = "http://127.0.0.1:" + port;
    std::vector<std::string> anchors;
    for (const auto &e : rec.events)
        if (e.rfind("A|", 0) == 0)
            anchors.push_back(e);
    ASSERT_EQ(anchors.size(), 4u);
    // The href "../files/report.pdf" resolves against the base /docs/ to /files/report.pdf; Host
    // keeps the port, HostName does not, and the type and name come from the file's extension and
    // last path part.
    EXPECT_EQ(anchors[0], "A|" + root + "/files/report.pdf?y=2#p3|_blank|next|r|127.0.0.1:" + port
                              + "|127.0.0.1|/files/report.pdf|" + port
                              + "|http:|?y=2|#p3|k|HyperText Transfer Protocol|PDF document|report.pdf");
    // An anchor with only a name gives empty address parts, and an href of spaces gives all empty
    // values.
    EXPECT_EQ(anchors[1], "A||||top|||||||||||"); // no address: no parts
    EXPECT_EQ(anchors[2], "A|||||||||||||||");
    // The host name is reported in lower case and the path as "/"; there is no type and no name
    // part.
    EXPECT_EQ(anchors[3], "A|http://other.example:8080/||||other.example:8080|other.example|/|8080|http:|||"
                          "|HyperText Transfer Protocol||");
    const auto has = [&](const std::string &line) {
        return std::find(rec.events.begin(), rec.events.end(), line) != rec.events.end();
    };
    EXPECT_TRUE(has("BASE|" + root + "/docs/|_self"));
    EXPECT_TRUE(has("SCRIPT|" + root + "/docs/lib/app.js|w|onload"));
    EXPECT_TRUE(has("SCRIPT|||"));
    // "White" becomes #ffffff, "#0f0" expands to #00ff00 and the word link colour is reported as
    // #c00000.
    EXPECT_TRUE(has("BODY|bg.png|#ffffff|#00ff00|#c00000"));
    EXPECT_TRUE(has("IMG|" + root + "/docs/i.png|An \"image\"|" + root + "/docs/d.html|4|10|0"));
    EXPECT_TRUE(has("FONT|#ff0000|+2|Courier"));
    EXPECT_TRUE(has("BR|left"));
    EXPECT_TRUE(has("DIV|center"));
    // The first value is empty because the rule has no align; "#123" expands digit by digit to
    // #112233.
    EXPECT_TRUE(has("HR||#112233|50%|2"));
    // An unknown enctype is reported as the form default and the method in lower case.
    EXPECT_TRUE(has("FORM|" + root + "/docs/post.cgi|application/x-www-form-urlencoded|post|f"));
    // "UP" becomes "up"; with no attributes for them, behaviour reads "scroll", scroll amount 6
    // and loop -1.
    EXPECT_TRUE(has("MARQUEE|#ffff00|up|scroll|6|-1"));
    // Size 3 is reported for a basefont without a size attribute.
    EXPECT_TRUE(has("BASEFONT|#0000ff|Arial|3"));
    EXPECT_TRUE(has("META|Content-Language|de-AT||"));
    EXPECT_TRUE(has("!| note "));
}

TEST_F(ParserTest, ElementRecordsCarrySerialisedMarkup)
{
    // emplace keeps the first element of each tag; SourceIndex must rise strictly along the
    // reported order.
    const Recorder rec = parse("/page.html");
    std::map<std::string, TElementInfo> first;
    std::int32_t lastIndex = -1;
    for (const TElementInfo &el : rec.elements) {
        first.emplace(el.TagName, el);
        EXPECT_GT(el.SourceIndex, lastIndex) << el.TagName;
        lastIndex = el.SourceIndex;
    }
    EXPECT_EQ(first["SCRIPT"].OuterHTML, "<script src=\"lib/app.js\" for=\"w\" event=\"onload\"></script>");
    // Index 3 is the inline script: META, BASE, the external SCRIPT, then this one. Its inner text
    // comes back raw, not entity-escaped.
    const TElementInfo &inlineScript = rec.elements[3];
    EXPECT_EQ(inlineScript.InnerHTML, "if (a < b && c > d) { s = \"</p>\"; }");
    // The parser closes each p; the markup re-escapes "&" while InnerText holds it decoded.
    EXPECT_EQ(first["DIV"].InnerHTML, "<p>one</p><p>two &amp; <b>three</b></p>");
    EXPECT_EQ(first["DIV"].InnerText, "onetwo & three");
    // OuterHTML keeps the attributes in source order and spelling, with the br inside the font.
    EXPECT_EQ(first["FONT"].OuterHTML, "<font color=\"red\" size=\"+2\" face=\"Courier\">a<br clear=\"left\">b</font>");
    EXPECT_EQ(first["FORM"].InnerHTML, "<input name=\"q\" value=\"a&quot;b\">");
    EXPECT_EQ(first["IMG"].OuterHTML,
              "<img src=\"i.png\" alt=\"An &quot;image&quot;\" longdesc=\"d.html\" hspace=\"4\" width=\"10\" height=\"x\">");
    EXPECT_EQ(first["IMG"].InnerHTML, "");
    // The width comes from the width attribute, there being no layout.
    EXPECT_EQ(first["IMG"].OffsetWIdth, 10);
    EXPECT_EQ(first["!"].OuterHTML, "<!-- note -->");
    EXPECT_EQ(first["A"].Id, "");
    // Position 1 because the comment follows the newline after the body tag.
    EXPECT_EQ(first["BODY"].InnerHTML.find("<!-- note -->"), 1u);
}

TEST_F(ParserTest, DocumentInformationFromTheResponse)
{
    // Fixes the time zone so the Last-Modified date, given in GMT, is formatted with the same
    // hour.
    setenv("TZ", "UTC", 1);
    tzset();
    const Recorder rec = parse("/moved");
    // Goes through the redirect, so the 22 lines describe /page.html.
    ASSERT_EQ(rec.docInfo.size(), 22u) << rec.errorText();
    const std::string url = server.url("/page.html");
    const std::vector<std::string> expected = {
        "Title: The Fixture", "Design Mode: off", "State: complete", "Referrer: ", "Location: " + url,
        "Last Modified: 11/15/1994 08:12:31", "URL: " + url, "Cookie: visible=1", "Charset: UTF-8",
        "Default Charset: windows-1252", "File Updated Date: 11/15/1994",
        "Security: This type of document does not have a security certificate.",
        "Protocol: HyperText Transfer Protocol", "Name Property: page.html", "Path Name: /page.html",
        "Port: " + std::to_string(server.port()), "Protocol: http:", "Host: 127.0.0.1:" + std::to_string(server.port()),
        "Hash: ", "Search: ", "Language: de-AT", "Lang: de"};
    EXPECT_EQ(rec.docInfo, expected);
}

TEST_F(ParserTest, FramesAndNoFramesWithOffsetsFromMarkup)
{
    const Recorder rec = parse("/frames.html");
    ASSERT_TRUE(rec.errors.empty()) << rec.errorText();
    const std::string root = "http://127.0.0.1:" + std::to_string(server.port());
    EXPECT_TRUE(rec.has("FRAMESET|50%,*|*"));
    EXPECT_TRUE(rec.has("FRAME|" + root + "/a.html|a"));
    EXPECT_TRUE(rec.has("NOFRAMES"));
    const auto main = std::find_if(rec.elements.begin(), rec.elements.end(), [](const TElementInfo &e) { return e.Id == "main"; });
    ASSERT_NE(main, rec.elements.end());
    EXPECT_EQ(main->OffsetWIdth, 300);
    EXPECT_EQ(main->OffsetHeight, 200);
    // Width and height come from the frame's attributes; left has no source and is 0.
    EXPECT_EQ(main->OffsetLeft, 0);
}

TEST_F(ParserTest, CharsetFromTheHttpHeader)
{
    const Recorder rec = parse("/latin1.html");
    ASSERT_FALSE(rec.docInfo.empty()) << rec.errorText();
    EXPECT_EQ(rec.docInfo[0], "Title: Caf\xC3\xA9");
    // Index 8 is the Charset line in the fixed order; the ISO-8859-1 header is reported as
    // windows-1252.
    EXPECT_EQ(rec.docInfo[8], "Charset: windows-1252");
}

TEST_F(ParserTest, ErrorStatusIsReportedAndItsPageAnalysed)
{
    const Recorder rec = parse("/nothing.html");
    ASSERT_EQ(rec.errors.size(), 1u);
    // One error only, carrying the status line; the page of the 404 is still walked to completion.
    EXPECT_EQ(rec.errors[0], "Error while getting ConnectionPoint.Advise: The server answered HTTP/1.1 404 Not Found");
    EXPECT_TRUE(rec.has("Complete"));
}

// ---- hostile pages and servers ----

struct HostileCase {
    // Used by PrintTo and as the instance name in the test list.
    const char *name;
    std::string body;
    // Passed to the server as HttpReply::stallAfter; -1 in cases that do not stall, and 50000
    // yields the error "incomplete (50000 bytes)".
    long stallAfter;
    // Each entry must be a substring of the error at the same position.
    std::vector<std::string> errorsContain; // one per expected error line, in order
    // The value Parse must return.
    bool walked;
};

// gtest prints the parameter on failure; printing just the name keeps the bodies of hundreds of
// kilobytes out of the log.
void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Opens depth divs and never closes them, ending with text; the reservation is five bytes per div
// plus the prefix.
std::string nested(int depth)
{
    std::string s = "<html><body>";
    s.reserve(static_cast<size_t>(depth) * 5 + 20);
    for (int i = 0; i < depth; ++i)
        s += "<div>";
    return s + "x";
}

// A fixed seed and multiply-add step, keeping the top byte of each state, give the same bytes on
// every run.
std::string garbage(size_t n)
{
    std::string s(n, '\0');
    std::uint32_t x = 12345;
    for (char &c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// Repeats the row until the size reaches bytes, overshooting by less than one row; no closing tags
// are added.
std::string bigPage(size_t bytes)
{
    std::string s = "<html><head><title>big</title></head><body>";
    const std::string row = "<p><a href=\"/x\">link</a> <b>bold</b> text text text text text</p>\n";
    while (s.size() < bytes)
        s += row;
    return s;
}

class HostilePages : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePages, ClearLineNoCrashNoHang)
{
    const HostileCase &c = GetParam();
    // Every request gets the same body and stall point, whatever its target.
    TestHttpServer server([&](const HttpRequest &) {
        HttpReply r;
        r.body = c.body;
        r.stallAfter = c.stallAfter;
        return r;
    });
    umb::ParserLimits limits;
    limits.download.stallTimeout = 1s;
    // 2u << 20 is 2 MiB, the bound the tooBig case expects in its message.
    limits.download.maxBytes = 2u << 20;
    Recorder rec;
    const auto start = std::chrono::steady_clock::now();
    const bool walked = umb::PageParser(limits).Parse(server.url("/"), rec);
    // A generous bound that fails the test on a hang rather than timing the parser.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(walked, c.walked) << rec.errorText();
    // Checked before the loop so each errors[i] below exists.
    ASSERT_EQ(rec.errors.size(), c.errorsContain.size()) << rec.errorText();
    for (size_t i = 0; i < c.errorsContain.size(); ++i)
        EXPECT_NE(rec.errors[i].find(c.errorsContain[i]), std::string::npos) << rec.errors[i];
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HostilePages,
    ::testing::Values(
        HostileCase{"empty", "", -1, {"Bad document or bad address."}, false},
        HostileCase{"tiny", "<p>x</p>", -1, {"Bad document or bad address."}, false},
        HostileCase{"garbage", garbage(200000), -1, {"CreateAsyncBindCtx"}, true},
        HostileCase{"invalidUtf8", "<html><head><meta charset=utf-8><title>\xFF\xFE</title></head><body><p>\xC3</p></body></html>",
                    -1, {"Error while CreateAsyncBindCtx: 3 byte sequences not valid in UTF-8"}, true},
        HostileCase{"deepNesting", nested(100000), -1, {"Error while loading as IpersistMoniker: Elements are nested deeper than 512"}, true},
        HostileCase{"tooBig", bigPage(50u << 20), -1, {"The page is larger than 2 MiB"}, true},
        HostileCase{"stallsMidBody", bigPage(100000), 50000,
                    {"Error while getting IConnectionPointContainer: ", "The page arrived incomplete (50000 bytes)"}, true},
        HostileCase{"stallsAtOnce", bigPage(1000), 0, {"Error while getting IConnectionPointContainer: "}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// 500 nested divs around 2 MiB of text: each div's block would hold all of
// it (a report of gigabytes). The blocks together stay within a multiple of
// the page; the outer ones are whole, the ones past the bound say so.
TEST(PageParser, ElementBlocksStayInProportionToThePage)
{
    std::string body;
    for (int i = 0; i < 500; ++i)
        body += "<div>";
    body += std::string(2u << 20, 'x');
    umb::LoadedPage page;
    page.url = "http://example.test/deep.html";
    page.contentType = "text/html";
    page.body = "<html><body>" + body + "</body></html>";
    Recorder rec;
    // parseLoaded skips the network, so only the walk and its bounds are tested.
    ASSERT_TRUE(umb::PageParser().parseLoaded(std::move(page), rec)) << rec.errorText();
    size_t total = 0;
    std::vector<const TElementInfo *> divs;
    for (const TElementInfo &e : rec.elements) {
        total += e.InnerHTML.size() + e.OuterHTML.size() + e.InnerText.size() + e.OuterText.size();
        if (e.TagName == "DIV")
            divs.push_back(&e);
    }
    ASSERT_EQ(divs.size(), 500u);
    // Without a bound the 500 blocks would hold about 500 copies of 2 MiB each.
    EXPECT_LT(total, size_t(64) << 20);
    const std::string note = "MiB of element markup and text]";
    // The outermost div is whole: 499 inner divs at 11 bytes each, "<div>" plus "</div>", and the
    // 2 MiB of text.
    EXPECT_EQ(divs.front()->InnerHTML.size(), 499 * 11 + (2u << 20));
    EXPECT_EQ(divs.front()->InnerText.size(), 2u << 20);
    // The innermost div lies past the bound and carries the note instead of its full text.
    EXPECT_NE(divs.back()->InnerHTML.find(note), std::string::npos);
    EXPECT_NE(divs.back()->InnerText.find(note), std::string::npos);
}

// One tag of 40,000 attributes: gumbo compares each with all before it
// (minutes); the page is analysed with the first 256 and says so.
TEST(PageParser, SurplusAttributesAreLeftOutAndReported)
{
    std::string tag = "<p";
    for (int i = 0; i < 40000; ++i)
        tag += " a" + std::to_string(i) + "=v";
    umb::LoadedPage page;
    page.url = "http://example.test/attributes.html";
    page.contentType = "text/html";
    // The default maxAttributes of 256 applies; one error must name the one tag, and the anchor
    // after it is still reported.
    page.body = "<html><head><title>t</title></head><body><div>" + tag + ">x</p><a href=y>z</a></div></body></html>";
    Recorder rec;
    ASSERT_TRUE(umb::PageParser().parseLoaded(std::move(page), rec)) << rec.errorText();
    ASSERT_EQ(rec.errors.size(), 1u) << rec.errorText();
    EXPECT_EQ(rec.errors[0], "Error while loading as IpersistMoniker: 1 tag has more than 256 attributes; "
                             "those after the 256th are left out");
    // The relative href "y" resolves against the page's address.
    EXPECT_TRUE(rec.has("A|http://example.test/y")) << "the page after the tag is analysed";
}

TEST(PageParser, RefusedConnectionEndsAfterItsError)
{
    std::string url;
    {
        // The server is destroyed at the end of the block, so the port no longer accepts and the
        // connection is refused.
        TestHttpServer gone([](const HttpRequest &) { return HttpReply{}; });
        url = gone.url("/");
    }
    Recorder rec;
    EXPECT_FALSE(umb::PageParser().Parse(url, rec));
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].rfind("Error while getting IConnectionPointContainer: Couldn't connect", 0), 0u)
        << rec.errors[0];
    // No page arrived, so the parse ends after its error, before the query step, and finishes in
    // the ready state.
    EXPECT_FALSE(rec.has("Query"));
    EXPECT_EQ(rec.events.back(), "State|ready");
}

TEST(PageParser, MalformedAddressFailsItsStep)
{
    Recorder rec;
    // The space inside the host makes the address fail the address-checking step before any
    // connection.
    EXPECT_FALSE(umb::PageParser().Parse("http://exa mple.org/", rec));
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].rfind("Error while getting AmbientPropertyChang: The address is not valid", 0), 0u)
        << rec.errors[0];
}

TEST(PageParser, CancelStopsAStalledLoad)
{
    TestHttpServer server([](const HttpRequest &) {
        HttpReply r;
        r.body = bigPage(10000);
        // Sends 100 bytes and then stalls, so only the cancel flag can end the load within the
        // test's bound.
        r.stallAfter = 100;
        return r;
    });
    std::atomic<bool> cancel{false};
    Recorder rec;
    // Sets the flag from another thread after 300 ms, while Parse is waiting for the stalled body.
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(umb::PageParser().Parse(server.url("/"), rec, &cancel));
    // Joined before cancel and rec leave scope, since the thread refers to them.
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // A cancelled parse ends in the stopped state, not ready.
    EXPECT_EQ(rec.events.back(), "State|stopped");
}

} // namespace
