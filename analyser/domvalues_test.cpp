/*
 * Checks the value helpers the parser hands over against fixed expectations: address resolution
 * and Location-style parts, protocol long names, legacy colours, HTML integers, MIME lookups, page
 * decoding to UTF-8, charset parameters, the markup bounds that cut deep nesting and trim surplus
 * attributes, and the document information list. Most groups are parameterised suites whose case
 * structs pair an input with its expected output. Each has a PrintTo overload so a failing case
 * prints a short label, and a name generator so each case gets a stable test name. The depth cases
 * are also run through gumbo's tree builder, so each case is checked against how a real parser
 * nests that markup.
 */
#include "documentinformation.h"
#include "domvalues.h"
#include "markupbounds.h"
#include "mimedatabase.h"
#include "pagedecoder.h"

#include <gumbo.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One resolution case: the base address, the attribute value as written, and the exact string
// resolveUrl must return.
struct ResolveCase {
    const char *base;
    const char *ref;
    const char *resolved;
};

// Only the reference is printed on failure, since most cases share one base.
void PrintTo(const ResolveCase &c, std::ostream *os)
{
    *os << c.ref;
}

class ResolveUrl : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveUrl, AgainstBase)
{
    EXPECT_EQ(umb::resolveUrl(GetParam().base, GetParam().ref), GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveUrl,
    ::testing::Values(ResolveCase{"http://a/b/c/d;p?q", "g", "http://a/b/c/g"},
                      ResolveCase{"http://a/b/c/d;p?q", "./g", "http://a/b/c/g"},
                      ResolveCase{"http://a/b/c/d;p?q", "g/", "http://a/b/c/g/"},
                      ResolveCase{"http://a/b/c/d;p?q", "/g", "http://a/g"},
                      ResolveCase{"http://a/b/c/d;p?q", "//g", "http://g/"},
                      ResolveCase{"http://a/b/c/d;p?q", "?y", "http://a/b/c/d;p?y"},
                      ResolveCase{"http://a/b/c/d;p?q", "#s", "http://a/b/c/d;p?q#s"},
                      ResolveCase{"http://a/b/c/d;p?q", "../../../g", "http://a/g"},
                      ResolveCase{"http://a/b/c/d;p?q", "g?y/./x", "http://a/b/c/g?y/./x"},
                      ResolveCase{"http://a/b/c/d;p?q", "", "http://a/b/c/d;p?q"},
                      ResolveCase{"http://a/b/", " sp ace.html ", "http://a/b/sp%20ace.html"},
                      ResolveCase{"http://a/b/", "\\x\\y", "http://a/x/y"},
                      ResolveCase{"http://a/", "HTTP://Example.ORG:80/Path", "http://example.org/Path"},
                      ResolveCase{"http://a/", "https://h:443", "https://h/"},
                      ResolveCase{"http://a/", "https://h:8443/x", "https://h:8443/x"},
                      ResolveCase{"http://a/", "mailto:me@example.org", "mailto:me@example.org"},
                      ResolveCase{"http://a/", "javascript:void(0)", "javascript:void(0)"},
                      ResolveCase{"http://a/", "http://[::1]:8080/", "http://[::1]:8080/"},
                      ResolveCase{"http://a/", "http://h:99999/", "http://h:99999/"},
                      ResolveCase{"http://a/b", "http:c", "http://a/c"},
                      ResolveCase{"http://a/", "caf\xC3\xA9", "http://a/caf%C3%A9"},
                      ResolveCase{"about:blank", "x.html", "x.html"}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// The host loses its userinfo and its case but keeps a non-default port, and nameProp is the last
// path segment including every dot ("file.tar.gz").
TEST(UrlParts, LikeTheLocationInterface)
{
    const umb::UrlParts p = umb::urlParts("http://User@Host.example:8080/dir/file.tar.gz?a=1&b#frag");
    EXPECT_EQ(p.protocol, "http:");
    EXPECT_EQ(p.host, "host.example:8080");
    EXPECT_EQ(p.hostName, "host.example");
    EXPECT_EQ(p.port, "8080");
    EXPECT_EQ(p.pathName, "/dir/file.tar.gz");
    EXPECT_EQ(p.search, "?a=1&b");
    EXPECT_EQ(p.hash, "#frag");
    EXPECT_EQ(p.nameProp, "file.tar.gz");

    // A bare "?" and "#" give empty search and hash rather than the sign alone, and the root path
    // gives an empty name.
    const umb::UrlParts d = umb::urlParts("https://h/?#");
    EXPECT_EQ(d.host, "h");
    EXPECT_EQ(d.port, "");
    EXPECT_EQ(d.pathName, "/");
    EXPECT_EQ(d.search, "");
    EXPECT_EQ(d.hash, "");
    EXPECT_EQ(d.nameProp, "");

    // Without an authority the whole rest after the scheme is the path, and text that does not
    // parse gives an empty protocol.
    EXPECT_EQ(umb::urlParts("mailto:me@x").pathName, "me@x");
    EXPECT_EQ(umb::urlParts("not a url").protocol, "");
}

TEST(ProtocolLongName, KnownAndUnknown)
{
    EXPECT_EQ(umb::protocolLongName("http:"), "HyperText Transfer Protocol");
    EXPECT_EQ(umb::protocolLongName("https:"), "HyperText Transfer Protocol with Privacy");
    EXPECT_EQ(umb::protocolLongName("gopher:"), "Unknown Protocol");
    // An empty protocol gives empty text, not "Unknown Protocol".
    EXPECT_EQ(umb::protocolLongName(""), "");
}

struct ColorCase {
    const char *value;
    const char *color;
};

void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << c.value;
}

class LegacyColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(LegacyColor, Normalised)
{
    EXPECT_EQ(umb::legacyColor(GetParam().value), GetParam().color);
}

// Traces of the legacy rules: "chucknorris" turns its non-hex letters to 0, giving "c00c0000000",
// padded to 12 characters, split into "c00c", "0000" and "0000", with the first two of each kept,
// hence "#c00000". "#1234567890ab" splits into "1234", "5678" and "90ab", giving "#125690".
// "#abc1" pads to "abc100", and a lone "#" gives black.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyColor,
    ::testing::Values(ColorCase{"red", "#ff0000"}, ColorCase{" Red ", "#ff0000"}, ColorCase{"aliceblue", "#f0f8ff"},
                      ColorCase{"yellowgreen", "#9acd32"}, ColorCase{"lightgrey", "#d3d3d3"},
                      ColorCase{"rebeccapurple", "#663399"}, ColorCase{"#f00", "#ff0000"},
                      ColorCase{"#FF8000", "#ff8000"}, ColorCase{"ff8000", "#ff8000"}, ColorCase{"#abc1", "#abc100"},
                      ColorCase{"chucknorris", "#c00000"}, ColorCase{"#1234567890ab", "#125690"},
                      ColorCase{"transparent", ""}, ColorCase{"", ""}, ColorCase{"  ", ""},
                      ColorCase{"#", "#000000"}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// Trailing junk after the digits is ignored. No digit at the start, or a value beyond 32 bits,
// gives the fallback.
TEST(HtmlInteger, RulesForParsingIntegers)
{
    EXPECT_EQ(umb::htmlInteger(" 42px", -1), 42);
    EXPECT_EQ(umb::htmlInteger("-7", 0), -7);
    EXPECT_EQ(umb::htmlInteger("+3", 0), 3);
    EXPECT_EQ(umb::htmlInteger("x1", 9), 9);
    EXPECT_EQ(umb::htmlInteger("", 9), 9);
    EXPECT_EQ(umb::htmlInteger("99999999999", 5), 5);
}

TEST(MimeDatabase, DescriptionByFileName)
{
    // Skipped when the system database does not know ".html", so the test passes on machines
    // without one. Lookups ignore letter case, and a type string shaped like a path gets no
    // description.
    umb::MimeDatabase &db = umb::MimeDatabase::system();
    if (db.typeOfFileName("x.html").empty())
        GTEST_SKIP() << "no shared MIME database in /usr/share/mime";
    EXPECT_EQ(db.typeOfFileName("Page.HTML"), "text/html");
    EXPECT_EQ(db.description("text/html"), "HTML document");
    EXPECT_EQ(db.description(db.typeOfFileName("a.pdf")), "PDF document");
    EXPECT_EQ(db.typeOfFileName("noextension"), "");
    EXPECT_EQ(db.description("../../etc/passwd"), "");
}

// Extensions from a globs2 file of our own: the longest matching one wins,
// whatever the letter case, and a name of half a million dots (a link's
// file name is the page's to choose) is looked up without copying its rest
// at every dot, which took minutes.
TEST(MimeDatabase, LongestExtensionOfAnyName)
{
    // A globs2 of the test's own is written to a temporary directory and handed to the database
    // constructor, so the results do not depend on the system's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "umb-mime-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "globs2") << "# weight:type:pattern\n50:application/gzip:*.gz\n"
                                     "50:application/x-compressed-tar:*.tar.gz\n50:text/html:*.html\n"
                                     "50:text/x-readme:README*\n";
    umb::MimeDatabase db(dir.string());
    const std::string dots(500000, '.');
    // "*.tar.gz" beats "*.gz" when both match. "tar.gz" matches only "*.gz", since the longer
    // pattern needs a dot before "tar". "README" gets no type although a "README*" glob is listed.
    // The dot-filled names must finish quickly as well as correctly.
    const std::pair<std::string, std::string> cases[] = {
        {"a.TAR.GZ", "application/x-compressed-tar"}, {"a.gz", "application/gzip"}, {"x.tar.html", "text/html"},
        {"README", ""}, {"tar.gz", "application/gzip"}, {".gz", "application/gzip"}, {"", ""},
        {dots + "tar.gz", "application/x-compressed-tar"}, {dots, ""}, {"a" + dots + "gz", "application/gzip"},
    };
    for (const auto &[name, type] : cases)
        EXPECT_EQ(db.typeOfFileName(name), type) << name.substr(0, 40);
    std::filesystem::remove_all(dir);
}

// One decoding case: the raw bytes, the charset from the HTTP header (empty when there is none),
// and the charset name and UTF-8 text expected back.
struct DecodeCase {
    const char *name;
    std::string bytes;
    std::string httpCharset;
    std::string charset;
    std::string utf8;
};

void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class DecodePage : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodePage, ToUtf8)
{
    const umb::DecodedPage page = umb::decodePage(GetParam().bytes, GetParam().httpCharset);
    EXPECT_EQ(page.charset, GetParam().charset);
    EXPECT_EQ(page.utf8, GetParam().utf8);
}

// The order of precedence shown: a byte order mark beats the header, the header beats a meta
// declaration, and a meta charset or http-equiv beats sniffing. Invalid UTF-8 with no label is
// read as windows-1252. The label "ISO-8859-1" also decodes as windows-1252, so byte 0x80 becomes
// the euro sign. A meta naming UTF-16 means UTF-8. Each bad byte of an overlong form or surrogate
// gives one U+FFFD, so five bytes give five, and the mark itself is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodePage,
    ::testing::Values(
        DecodeCase{"plainUtf8", "caf\xC3\xA9", "", "UTF-8", "caf\xC3\xA9"},
        DecodeCase{"sniffedLatin", "caf\xE9", "", "windows-1252", "caf\xC3\xA9"},
        DecodeCase{"httpHeader", "\x80 caf\xE9", "ISO-8859-1", "windows-1252", "\xE2\x82\xAC caf\xC3\xA9"},
        DecodeCase{"httpBeatsMeta", "<meta charset=utf-8>\xE9", "windows-1252", "windows-1252",
                   "<meta charset=utf-8>\xC3\xA9"},
        DecodeCase{"metaCharset", "<meta charset=\"iso-8859-2\">\xB1", "", "ISO-8859-2",
                   "<meta charset=\"iso-8859-2\">\xC4\x85"},
        DecodeCase{"metaHttpEquiv", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\">\xC1", "",
                   "KOI8-R", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\">\xD0\xB0"},
        DecodeCase{"bomBeatsHeader", "\xEF\xBB\xBFok", "windows-1252", "UTF-8", "ok"},
        DecodeCase{"utf16Bom", std::string("\xFF\xFEh\0i\0", 6), "", "UTF-16LE", "hi"},
        DecodeCase{"metaUtf16IsUtf8", "<meta charset=utf-16>ok", "", "UTF-8", "<meta charset=utf-16>ok"},
        DecodeCase{"invalidUtf8", "a\xFF" "b\xC3", "utf-8", "UTF-8", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        DecodeCase{"unknownLabel", "ok", "x-no-such-charset", "UTF-8", "ok"},
        DecodeCase{"overlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", "utf-8", "UTF-8",
                   "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CharsetParameter, FromContentType)
{
    // The value keeps its letter case and loses its quotes, and a type without the parameter gives
    // empty text.
    EXPECT_EQ(umb::charsetParameter("text/html; charset=UTF-8"), "UTF-8");
    EXPECT_EQ(umb::charsetParameter("text/html;charset=\"iso-8859-1\""), "iso-8859-1");
    EXPECT_EQ(umb::charsetParameter("text/html"), "");
}

// One depth case: a name, the page, and whether depthCut at bound 100 should return a cut offset
// rather than npos.
struct DepthCase {
    const char *name;
    std::string html;
    bool cut;
};

std::string repeated(const std::string &s, int n)
{
    // Gives s repeated n times, and empty text when n is zero or negative.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

void PrintTo(const DepthCase &c, std::ostream *os)
{
    *os << c.name;
}

class DepthBound : public ::testing::TestWithParam<DepthCase> {};

// Depth of gumbo's tree below html and body: what the scan estimates.
size_t treeDepth(const std::string &html)
{
    // The whole page goes through gumbo's tree builder, so the expected nesting comes from a real
    // HTML parser rather than from the scan under test.
    GumboOutput *out = gumbo_parse(html.c_str());
    size_t deepest = 0;
    // An explicit stack walks the tree, so pages nested thousands deep cannot overflow the call
    // stack. The root html element is depth 0.
    std::vector<std::pair<const GumboNode *, size_t>> stack{{out->root, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        // Only element and template children are followed: text and comments add no depth.
        for (unsigned i = 0; i < node->v.element.children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(node->v.element.children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE)
                stack.emplace_back(child, depth + 1);
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    // html is 0 and body 1, so subtracting one makes an element directly in body count as depth 1,
    // and a tree no deeper than body gives 0.
    return deepest > 1 ? deepest - 1 : 0;
}

TEST_P(DepthBound, CutsOnlyRealNesting)
{
    const size_t at = umb::MarkupBounds::depthCut(GetParam().html, 100);
    EXPECT_EQ(at != std::string::npos, GetParam().cut) << at;
    // The case itself is checked against the tree builder: nested beyond
    // the bound (with a few levels of leeway) exactly when it should be cut.
    const size_t depth = treeDepth(GetParam().html);
    // A case marked as cut must really nest beyond 100 in gumbo. A case marked as uncut may nest
    // up to four levels past the bound, because the scan only estimates the depth.
    EXPECT_TRUE(GetParam().cut ? depth > 100 : depth <= 100 + 4) << "gumbo's depth " << depth;
}

// Plain nesting cuts at 101 divs but not at 99. Void elements, closed pairs, paragraphs, list
// items and table cells, which close one another, stay flat. "<div/>" still opens a div in HTML,
// while self-closed svg children do not, and text inside script or comments and a quoted ">" add
// nothing. "</scriptx>" does not end a script, so its divs stay text. A leading text node makes
// frameset too late to stop the divs, and any unknown end tag closes the nearest unknown element.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthBound,
    ::testing::Values(DepthCase{"nestedDivs", repeated("<div>", 101), true},
                      DepthCase{"closedDivs", repeated("<div></div>", 1000), false},
                      DepthCase{"shallowDivs", repeated("<div>", 99), false},
                      DepthCase{"voids", repeated("<br><img src=x><meta>", 500), false},
                      DepthCase{"listItems", "<ul>" + repeated("<li><b>x</b>", 500), false},
                      DepthCase{"paragraphs", repeated("<p>text", 500), false},
                      DepthCase{"tableCells", "<table>" + repeated("<tr><td>a<td>b", 300), false},
                      DepthCase{"svgSelfClosed", "<svg>" + repeated("<path d='x'/>", 500) + "</svg>", false},
                      DepthCase{"htmlSelfClosedDivs", repeated("<div/>", 101), true},
                      DepthCase{"scriptText", "<script>" + repeated("<div>", 500) + "</script>", false},
                      DepthCase{"comment", "<!--" + repeated("<div>", 500) + "-->", false},
                      DepthCase{"quotedGt", repeated("<div title='>'></div>", 300), false},
                      // Markup the tree builder parses where a naive scan sees none.
                      DepthCase{"noscriptContent", "<noscript>" + repeated("<div>", 101), true},
                      DepthCase{"commentClosedAtOnce", "<!-->" + repeated("<div>", 101), true},
                      DepthCase{"commentOfOneDash", "<!--->" + repeated("<div>", 101), true},
                      DepthCase{"strayQuoteInTag", "<p x=a\">" + repeated("<div>", 101), true},
                      DepthCase{"ignoredIframeInSelect",
                                "<select><iframe></select>" + repeated("<div>", 101) + "</iframe>", true},
                      DepthCase{"rawTextEndNeedsDelimiter", "<script></scriptx>" + repeated("<div>", 101), false},
                      // End tags the tree builder ignores or turns into moves.
                      DepthCase{"endTagPastSpecial", repeated("<span><div></span>", 60), true},
                      DepthCase{"misnestedFormatting", repeated("<b><div></b>", 120), true},
                      DepthCase{"endTagOutOfScope", repeated("<div><table><td></div>", 25), true},
                      DepthCase{"impliedTableSections", repeated("<table><td>", 30), true},
                      DepthCase{"tablesInTemplates", repeated("<table><template>", 60), true},
                      // An element taken off the stack from its middle stays
                      // the parent of what is open inside it.
                      DepthCase{"anchorsRemovedMidStack",
                                repeated("<a><i><table><a></table><d><table><a><th><b></table><v></b><e><table><th>",
                                         12),
                                true},
                      // Flat pages that only look nested.
                      DepthCase{"unclosedAnchors", repeated("<a href=x>link ", 600), false},
                      DepthCase{"reopenedBold", repeated("<p><b>x</p>", 500), false},
                      DepthCase{"formInForm", repeated("<form><div></div>", 500), false},
                      DepthCase{"optionsInSelect", "<select>" + repeated("<option><div>", 500), false},
                      DepthCase{"tableTagsInSelect", "<select><table>" + repeated("<div>", 200), false},
                      DepthCase{"afterFrameset", "<frameset>" + repeated("<div>", 200), false},
                      DepthCase{"framesetAfterText", "text<frameset>" + repeated("<div>", 101), true},
                      // Gumbo tells unknown names apart by number only: any
                      // unknown end tag closes the nearest unknown element.
                      DepthCase{"unknownEndTags", repeated("<x-a>text</x-b>", 600), false}),
    [](const auto &info) { return std::string(info.param.name); });

// Gumbo compares every attribute of a tag with those before it: a tag of
// 40,000 attributes keeps its first 256, and the page around it stays whole.
TEST(AttributeBound, SurplusAttributesAreDroppedBeforeTheTreeIsBuilt)
{
    // Each attribute cycles through a double-quoted value holding ">", a single-quoted value and a
    // bare name, so the trimmer cannot find the tag's end by the first ">".
    std::string tag = "<p";
    for (int i = 0; i < 40000; ++i)
        tag += " a" + std::to_string(i) + (i % 3 == 0 ? "=\"x > y\"" : i % 3 == 1 ? "='z'" : "");
    // The same attributes go on an svg path that is self-closed, so trimming must keep the " /" at
    // its end.
    std::string page = "<body>" + tag + ">text</p><svg><path" + tag.substr(2) + " /><g>in svg</g></svg>";
    // bound edits the page in place, and outcome reports that it made no depth cut but trimmed two
    // tags.
    const umb::MarkupBounds::Outcome outcome = umb::MarkupBounds::bound(page, 512, 256);
    EXPECT_EQ(outcome.cut, std::string::npos);
    EXPECT_EQ(outcome.trimmedTags, 2u);
    EXPECT_EQ(page.find(" a256"), std::string::npos);
    // The last attribute kept, a255, keeps its whole quoted value, and the tag's ">" and the text
    // after it follow unchanged.
    EXPECT_NE(page.find(" a255=\"x > y\" >text</p><svg><path a0=\"x > y\""), std::string::npos);
    EXPECT_NE(page.find(" a255=\"x > y\"  /><g>in svg</g></svg>"), std::string::npos); // still self-closed

    // A tag under the attribute bound is neither counted nor changed.
    std::string small = "<p a=1 b=2>x</p>";
    EXPECT_EQ(umb::MarkupBounds::bound(small, 512, 256).trimmedTags, 0u);
    EXPECT_EQ(small, "<p a=1 b=2>x</p>");
}

TEST(DepthBound, CutIsAtTheOffendingTag)
{
    // With bound 3, the cut falls at offset 15, which is three five-byte "<div>" tags in. That is
    // the start of "<span>", the tag that would open the fourth level.
    const std::string html = repeated("<div>", 3) + "<span>";
    EXPECT_EQ(umb::MarkupBounds::depthCut(html, 3), 15u);
}

} // namespace

namespace {

TEST(DocumentInformation, SecurePageWithoutLastModified)
{
    // Fixing the zone to UTC makes the formatted times the same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    // The page is https on port 8443 with two cookies, a certificate subject and no last-modified
    // time. now is one non-leap year of seconds after the epoch.
    umb::DocumentFacts facts;
    facts.url = "https://Example.org:8443/a/b.html?x=1#frag";
    facts.cookies = {"a=1", "b=2"};
    facts.certificateSubject = "CN=example.org";
    facts.now = 86400 * 365; // 01/01/1971
    // The list has a fixed order of 22 "Label: value" items, so entries are checked by index.
    // Cookies are joined with "; ", and the file update date stays empty when there is none. The
    // host is lower-cased but keeps its non-default port.
    const std::vector<std::string> items = umb::documentInformation(facts);
    ASSERT_EQ(items.size(), 22u);
    EXPECT_EQ(items[5], "Last Modified: 01/01/1971 00:00:00"); // the load time, as the DOM gives it
    EXPECT_EQ(items[7], "Cookie: a=1; b=2");
    EXPECT_EQ(items[10], "File Updated Date: ");
    EXPECT_EQ(items[11], "Security: Secure connection (TLS): CN=example.org");
    EXPECT_EQ(items[12], "Protocol: HyperText Transfer Protocol with Privacy");
    EXPECT_EQ(items[13], "Name Property: b.html");
    EXPECT_EQ(items[15], "Port: 8443");
    EXPECT_EQ(items[16], "Protocol: https:");
    EXPECT_EQ(items[17], "Host: example.org:8443");
    EXPECT_EQ(items[18], "Hash: #frag");
    EXPECT_EQ(items[19], "Search: ?x=1");
}

} // namespace
