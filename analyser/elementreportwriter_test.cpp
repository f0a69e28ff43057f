/*
 * Tests for ElementReportWriter. Each test feeds writer callbacks with hand-built values and
 * TElementInfo records. It then compares the StyledDocument's plain lines, and the style of each
 * line's first run, with expected text. The WriterTest fixture owns the filter list, the document
 * and the writer, and switches every filter on, so each block is written unless a test clears the
 * filters. Parameterised suites cover the label layout of page information, font colour parsing,
 * script and image blocks and progress messages. Two further suites check FilterList selection and
 * PageParser::elapsedText without the fixture.
 */
#include "elementreportwriter.h"
#include "pageparser.h"
#include "styleddocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using umb::ElementReportWriter;
using umb::FilterList;
using umb::Rgb;
using umb::StyledDocument;
using umb::TElementInfo;
using Lines = std::vector<std::string>;

namespace {

// Each test gets a fresh fixture, so the document starts empty. colorOf and styleOf look lines up
// by their whole text, so expected strings must include every tab.
class WriterTest : public ::testing::Test {
protected:
    WriterTest()
        : doc(initialStyle())
        , writer(doc, filters)
    {
        // Filters are switched on only after the writer is built.
        // NoFilterCheckedLeavesOnlyFrameLines clears them again after construction and expects the
        // output to change, so these tests rely on the writer reading this list each time an event
        // arrives.
        filters.setAll(true);
    }

    // The document's first style uses ReportGrey; BodyBlock expects its "BODY ATTRIBUTES:" heading
    // in exactly this colour.
    static umb::TextStyle initialStyle()
    {
        umb::TextStyle s;
        s.color = ElementReportWriter::ReportGrey;
        return s;
    }

    // The colour of the first run of the first line that equals text.
    Rgb colorOf(const std::string &text) const
    {
        // Paragraphs without runs are skipped. When the same text appears more than once the first
        // paragraph wins, so checks on repeated lines only see the earliest one.
        for (const auto &p : doc.paragraphs())
            if (p.text() == text && !p.runs.empty())
                return p.runs.front().style.color;
        // ADD_FAILURE is non-fatal: the test goes on and compares against a default Rgb, which
        // reports a second mismatch unless that default was expected.
        ADD_FAILURE() << "no line " << text;
        return {};
    }
    const umb::TextStyle &styleOf(const std::string &text) const
    {
        for (const auto &p : doc.paragraphs())
            if (p.text() == text && !p.runs.empty())
                return p.runs.front().style;
        // A function-local static gives the returned reference an object that outlives the call;
        // it is shared by every call that finds no line.
        static umb::TextStyle none;
        ADD_FAILURE() << "no line " << text;
        return none;
    }

    // Only href and rel vary. Host "h:1", host name "h", path "/p", port "1" and protocol "http:"
    // are fixed, as AnchorBlockHasSixteenLabelledLines shows, so every anchor block here carries
    // the same address parts.
    void anchor(const std::string &href, const std::string &rel = {})
    {
        writer.WebParserAnchor(href, "", rel, "", "", "", "", "h:1", "h", "/p", "1", "http:", "", "", "", "", "");
    }

    // Members are initialised in declaration order, so filters and doc are fully built before
    // writer receives them; moving writer above them would hand it unconstructed objects.
    FilterList filters;
    StyledDocument doc;
    ElementReportWriter writer;
};

TEST_F(WriterTest, AnchorsWithoutAddressUseNoNumber)
{
    // An anchor with an empty address writes no lines at all, and the numbering in the headings
    // skips it: the addressed anchors around the second empty one are numbered 1 and 2.
    anchor("");
    EXPECT_TRUE(doc.lines().empty());
    anchor("http://a/", "next");
    anchor("");
    anchor("http://b/");
    EXPECT_EQ(writer.RefCount, 3);
    const Lines lines = doc.lines();
    ASSERT_GE(lines.size(), 4u);
    // Each anchor block opens with two blank lines, then the numbered heading, a blank line and
    // the labelled attribute lines starting with Rel.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5), (Lines{"", "", "1. hRef: http://a/", "", "Rel:\t\tnext"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2. hRef: http://b/"), lines.end());
    EXPECT_TRUE(styleOf("1. hRef: http://a/").bold);
    EXPECT_EQ(colorOf("1. hRef: http://a/"), (Rgb{0, 128, 128}));
    EXPECT_FALSE(styleOf("Rel:\t\tnext").bold);
    EXPECT_EQ(colorOf("Rel:\t\tnext"), (Rgb{64, 128, 128}));
}

TEST_F(WriterTest, AnchorBlockHasSixteenLabelledLines)
{
    writer.WebParserAnchor("http://h:1/p?q", "", "", "", "", "", "", "h:1", "h", "/p", "1", "http:", "?q", "", "", "",
                           "");
    // The block has the heading and sixteen labelled lines. Empty values print "None", and the
    // search part "?q" gets its own line while the full address stays in the heading.
    const Lines expected = {"", "", "1. hRef: http://h:1/p?q", "", "Rel:\t\tNone", "Rev:\t\tNone", "Urn:\t\tNone",
                            "Target:\t\tNone", "Methods:\t\tNone", "Name:\t\tNone", "Host:\t\th:1",
                            "Host Name:\th", "Path Name:\t/p", "Port:\t\t1", "Protocol:\t\thttp:",
                            "Search:\t\t?q", "Access Key:\tNone", "Protocol Long:\tNone", "Mime Type:\tNone",
                            "Name Prop:\tNone"};
    EXPECT_EQ(doc.lines(), expected);
}

TEST_F(WriterTest, MetaWithoutOuterHtmlUsesNoNumber)
{
    TElementInfo empty;
    TElementInfo meta;
    meta.OuterHTML = "<meta name=\"a\">";
    // Meta elements with empty OuterHTML write nothing and get no number. The two tags with markup
    // are therefore numbered 1 and 2, even though an empty one comes between them.
    writer.WebParserMeta("", "", "", "", "", empty);
    EXPECT_TRUE(doc.lines().empty());
    writer.WebParserMeta("refresh", "5", "a", "", "", meta);
    writer.WebParserMeta("", "", "", "", "", empty);
    writer.WebParserMeta("", "", "b", "", "", meta);
    EXPECT_EQ(writer.MetaTagCount, 3);
    // Unlike anchors, missing meta values print "-". Each block starts with a blank line, the
    // numbered heading and a blank line, and ends with the element's outer HTML and a blank line.
    const Lines expected = {"", "META TAG No: 1", "", "Http Equiv:\trefresh", "Content:\t\t5", "Name:\t\ta",
                            "URL:\t\t-", "Charset:\t\t-", "<meta name=\"a\">", "", "", "META TAG No: 2", "",
                            "Http Equiv:\t-", "Content:\t\t-", "Name:\t\tb", "URL:\t\t-", "Charset:\t\t-",
                            "<meta name=\"a\">", ""};
    EXPECT_EQ(doc.lines(), expected);
    EXPECT_EQ(colorOf("Name:\t\ta"), (Rgb{204, 102, 0}));
}

struct DocInfoCase {
    std::string text;
    Lines lines;
};

// Google Test finds this PrintTo through argument-dependent lookup and uses it to show the
// parameter in failure messages; only the input text is printed.
void PrintTo(const DocInfoCase &c, std::ostream *os)
{
    *os << c.text;
}

// Deriving from WriterTest gives every parameter its own fresh document, filters and writer.
class DocInfoSeparators : public WriterTest, public ::testing::WithParamInterface<DocInfoCase> {};

TEST_P(DocInfoSeparators, LabelTabsAndValue)
{
    writer.WebParserDocInfo(GetParam().text);
    EXPECT_EQ(doc.lines(), GetParam().lines);
}

// Only a Title item writes the "PAGE INFORMATION:" heading with its blank lines. An empty value
// prints "...", Lang is followed by two blank lines, and the URL case shows that only the first
// colon separates label from value. Tab counts are fixed per label, not by length: "Referrer:" and
// "Language:" both have nine characters but get two tabs and one tab.
INSTANTIATE_TEST_SUITE_P(
    Items, DocInfoSeparators,
    ::testing::Values(DocInfoCase{"Title: Home", {"", "PAGE INFORMATION:", "", "Title:\t\tHome"}},
                      DocInfoCase{"Title: ", {"", "PAGE INFORMATION:", "", "Title:\t\t..."}},
                      DocInfoCase{"Design Mode: off", {"Design Mode:\toff"}},
                      DocInfoCase{"State: complete", {"State:\t\tcomplete"}},
                      DocInfoCase{"Referrer: ", {"Referrer:\t\t..."}},
                      DocInfoCase{"Last Modified: 01/02/2003 04:05:06", {"Last Modified:\t01/02/2003 04:05:06"}},
                      DocInfoCase{"Charset: UTF-8", {"Charset:\t\tUTF-8"}},
                      DocInfoCase{"Default Charset: windows-1252", {"Default Charset:\twindows-1252"}},
                      DocInfoCase{"Name Property: a.html", {"Name Property:\ta.html"}},
                      DocInfoCase{"Path Name: /a", {"Path Name:\t/a"}},
                      DocInfoCase{"Port: ", {"Port:\t\t..."}},
                      DocInfoCase{"Language: de", {"Language:\tde"}},
                      DocInfoCase{"Lang: en", {"Lang:\t\ten", "", ""}},
                      DocInfoCase{"URL: http://a/b:c", {"URL:\t\thttp://a/b:c"}},
                      DocInfoCase{"no colon", {"\t\to colon"}}),
    [](const auto &info) { return "item" + std::to_string(info.index); });

TEST_F(WriterTest, DocInfoColours)
{
    writer.WebParserDocInfo("Title: x");
    EXPECT_EQ(colorOf("PAGE INFORMATION:"), (Rgb{128, 128, 64}));
    EXPECT_EQ(colorOf("Title:\t\tx"), (Rgb{64, 128, 128}));
}

struct ColorCase {
    const char *text;
    bool applies;
    Rgb rgb;
};

void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << c.text;
}

class FontColour : public WriterTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(FontColour, SevenCharacterRule)
{
    // The current colour is set to {1, 2, 3} first, so a colour string that is not applied leaves
    // the attribute lines in this colour.
    doc.setColor({1, 2, 3});
    TElementInfo font;
    font.InnerHTML = "x";
    writer.WebParserFont(GetParam().text, "", "", font);
    // Only "#" followed by six hex digits, in either case, recolours the sample and attribute
    // lines; "#0A0b0C" gives {0x0A, 0x0b, 0x0C} = {10, 11, 12}. Named colours, the three-digit
    // form, non-hex digits and the empty string keep {1, 2, 3}. The inner HTML line is written in
    // {0, 128, 128} in every case.
    const Rgb expected = GetParam().applies ? GetParam().rgb : Rgb{1, 2, 3};
    EXPECT_EQ(colorOf("Original color - Aa, Bb, Cc ... "), expected);
    EXPECT_EQ(colorOf("Size:\tNone"), expected);
    EXPECT_EQ(colorOf("Name:\tNone"), expected);
    EXPECT_EQ(colorOf("x"), (Rgb{0, 128, 128}));
}

INSTANTIATE_TEST_SUITE_P(Colours, FontColour,
                         ::testing::Values(ColorCase{"#ff0000", true, {255, 0, 0}},
                                           ColorCase{"#0A0b0C", true, {10, 11, 12}},
                                           ColorCase{"red", false, {}}, ColorCase{"#f00", false, {}},
                                           ColorCase{"#gg0000", false, {}}, ColorCase{"", false, {}}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST_F(WriterTest, FontFaceStaysForTheRestOfTheReport)
{
    TElementInfo none;
    // The face given to a font element stays in the document's style, so the BR line written
    // afterwards still uses Courier New. The colour applies to the attribute lines, and a size
    // like "+1" is printed as given.
    writer.WebParserFont("#ff0000", "+1", "Courier New", none);
    writer.WebParserBR("all");
    EXPECT_EQ(styleOf("Clear: all").face, "Courier New");
    EXPECT_EQ(styleOf("Color:\t#ff0000").color, (Rgb{255, 0, 0}));
    const Lines expected = {"", "FONT ATTRIBUTES:", "Original color - Aa, Bb, Cc ... ", "", "Color:\t#ff0000",
                            "Size:\t+1", "Name:\tCourier New", "", "Clear: all", ""};
    EXPECT_EQ(doc.lines(), expected);
}

TEST_F(WriterTest, BaseFontSizeAlwaysWritten)
{
    TElementInfo none;
    // The size line is written even when it is 0. The empty colour and face print "None".
    writer.WebParserBaseFont("", "", 0, none);
    const Lines expected = {"", "BASE FONT ATTRIBUTES:", "Original color - Aa, Bb, Cc ... ", "", "Color:\tNone",
                            "Size:\t0", "Name:\tNone"};
    EXPECT_EQ(doc.lines(), expected);
}

TEST_F(WriterTest, FrameLinesWithAndWithoutId)
{
    TElementInfo main;
    main.Id = "main";
    main.OuterHTML = "<frame id=\"main\">";
    main.OffsetHeight = 20;
    main.OffsetWIdth = 30;
    TElementInfo bare; // no id and no outer HTML: only the offsets
    TElementInfo noId;
    noId.OuterHTML = "<frame>";
    writer.WebParserFrame(main);
    writer.WebParserFrame(bare);
    writer.WebParserFrame(noId);
    // An id is joined straight onto the heading ("mainPARSER FRAME:"). A frame with neither id nor
    // outer HTML writes only its four offset lines, with no heading or blank line. One with outer
    // HTML but no id gets the plain heading. Height and width come from OffsetHeight and
    // OffsetWIdth, and left and top stay 0 here.
    const Lines expected = {"", "mainPARSER FRAME:", "", " - Offset Height:\t20", " - Offset Width:\t30",
                            " - Offset Left:\t0", " - Offset Top:\t0", " - Offset Height:\t0",
                            " - Offset Width:\t0", " - Offset Left:\t0", " - Offset Top:\t0", "",
                            "PARSER FRAME:", "", " - Offset Height:\t0", " - Offset Width:\t0",
                            " - Offset Left:\t0", " - Offset Top:\t0"};
    EXPECT_EQ(doc.lines(), expected);
}

TEST_F(WriterTest, FrameSetAndNoFrame)
{
    TElementInfo set;
    set.Id = "top";
    set.OuterHTML = "<frameset>";
    writer.WebParserFrameSet("50%,*", "", "fs", set);
    writer.WebParserNoFrame(set);
    // As with frames, the frame set's id is joined to its heading and prefixes the NO Frame line.
    // The empty columns value leaves nothing after the tab rather than "None".
    const Lines expected = {"", "topFRAME SET:", "", " - Name:\t\tfs", " - Rows:\t\t50%,*", " - Columns:\t", "",
                            "top - NO Frame", ""};
    EXPECT_EQ(doc.lines(), expected);
    EXPECT_EQ(colorOf("top - NO Frame"), (Rgb{240, 155, 20}));
}

struct ScriptCase {
    const char *name;
    std::string source;
    std::string outer;
    std::string inner;
    Lines lines;
};

void PrintTo(const ScriptCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScriptVariants : public WriterTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptVariants, Blocks)
{
    TElementInfo el;
    el.OuterHTML = GetParam().outer;
    el.InnerHTML = GetParam().inner;
    // Language is set only when there is a source; the inline and empty cases never show a
    // language line.
    el.Language = GetParam().source.empty() ? "" : "javascript";
    writer.WEBParserScript(GetParam().source, {"", "onload"}, el);
    EXPECT_EQ(doc.lines(), GetParam().lines);
}

// A script without source writes only its Outer HTML and Inner HTML sections. One with a source
// writes the file information block, with "-" for the empty for attribute and, with empty inner
// HTML, no Inner HTML section. A script with nothing at all writes no lines.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptVariants,
    ::testing::Values(
        ScriptCase{"inline", "", "<script>x()</script>", "x()",
                   {"", "Outer HTML:", "<script>x()</script>", "", "", "Inner HTML:", "x()", ""}},
        ScriptCase{"external", "http://a/s.js", "<script src=\"s.js\"></script>", "",
                   {"", "SCRIPT FILE INFORMATION:", "", "Source:\t\thttp://a/s.js", "Language:\tjavascript",
                    "HTML For:\t-", "Event:\t\tonload", "", "Outer HTML:", "<script src=\"s.js\"></script>", ""}},
        ScriptCase{"nothing", "", "", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WriterTest, ScriptHeadingsBoldInTheirColours)
{
    TElementInfo el;
    el.OuterHTML = "<script>x</script>";
    el.InnerHTML = "x";
    writer.WEBParserScript("", {}, el);
    EXPECT_TRUE(styleOf("Outer HTML:").bold);
    EXPECT_EQ(colorOf("Outer HTML:"), (Rgb{72, 72, 36}));
    EXPECT_FALSE(styleOf("<script>x</script>").bold);
    EXPECT_TRUE(styleOf("Inner HTML:").bold);
    EXPECT_EQ(colorOf("x"), (Rgb{64, 128, 128}));
}

struct ImageCase {
    const char *name;
    std::string source;
    std::string outer;
    umb::ImageElement img;
    Lines lines;
};

void PrintTo(const ImageCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImageVariants : public WriterTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageVariants, Blocks)
{
    TElementInfo el;
    el.OuterHTML = GetParam().outer;
    writer.WEBParserImage(GetParam().source, GetParam().img, el);
    EXPECT_EQ(doc.lines(), GetParam().lines);
}

// With every image field empty the block prints "-" for text values and 0 for sizes. With no outer
// HTML and no source, these nine lines are all that is written, without a heading.
const Lines kImageFallbacks = {"LowSrc:\t-", "Vrml:\t-", "DynSrc:\t-", "Align:\t-", "Name:\t-", "UseMap:\t-",
                               "Space:\t0", "Width:\t0", "Height:\t0"};

umb::ImageElement withAlt(std::string alt)
{
    umb::ImageElement img;
    img.alt = std::move(alt);
    return img;
}

// a is taken by value, so the function appends to its own copy and returns it.
Lines concat(Lines a, const Lines &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Images, ImageVariants,
    ::testing::Values(
        ImageCase{"noOuterNoSource", "", "", {}, kImageFallbacks},
        ImageCase{"full",
                  "http://a/p.png",
                  "<img>",
                  {"http://a/l.png", "w.wrl", "d.avi", "left", "pic", "#map", "", "http://a/long", 2, 10, 20},
                  {"", "IMAGE INFORMATION:", "", "LowSrc:\thttp://a/l.png", "Vrml:\tw.wrl", "DynSrc:\td.avi",
                   "Align: \tleft", "Name: \tpic", "UseMap: \t#map", "Space:\t2", "Width:\t10", "Height:\t20", "",
                   "Source:\thttp://a/p.png", "Alt:\tNone", "", "", "Long Desc: http://a/long", ""}},
        ImageCase{"withAlt", "http://a/p.png", "<img>", withAlt("A picture"),
                  concat(concat({"", "IMAGE INFORMATION:", ""}, kImageFallbacks),
                         {"", "Source:\thttp://a/p.png", "Alt:\tA picture", ""})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WriterTest, QueryInfoEndsWithEmptyLineOnlyForFallback)
{
    // Each block starts with a blank line, the heading and another blank line. A block with values
    // ends after its last attribute line, while one with empty values prints "-" and ends with a
    // blank line.
    writer.WebParserQueryInfo("text/html", "attachment");
    writer.WebParserQueryInfo("", "");
    const Lines expected = {"", "QUERY INFO:", "", "Mime Type:\ttext/html", "Disposition:\tattachment",
                            "", "QUERY INFO:", "", "Mime Type:\t-", "Disposition:\t-", ""};
    EXPECT_EQ(doc.lines(), expected);
}

TEST_F(WriterTest, BodyBlock)
{
    TElementInfo body;
    body.InnerHTML = "<p>hi</p>";
    writer.WebParserBody("bg.png", "", "#ffffff", "", "#800080", "", body);
    // Empty body attributes print "None", and blank lines separate the background group from the
    // link colour group. The inner HTML follows under "PAGE BODY:" in {0, 128, 128}.
    const Lines expected = {"", "BODY ATTRIBUTES:", "", "Background:\t\tbg.png", "Background Properties:\tNone",
                            "Background Color: \t\t#ffffff", "", "Link Color:\t\tNone",
                            "Visited Link Color:\t\t#800080", "Active Link Color:\t\tNone", "", "PAGE BODY:", "",
                            "<p>hi</p>", ""};
    EXPECT_EQ(doc.lines(), expected);
    EXPECT_EQ(colorOf("BODY ATTRIBUTES:"), ElementReportWriter::ReportGrey);
    EXPECT_EQ(colorOf("<p>hi</p>"), (Rgb{0, 128, 128}));
}

TEST_F(WriterTest, FormHrMarqueeBaseCommentDiv)
{
    TElementInfo el;
    el.InnerHTML = "<i>in</i>";
    el.OuterHTML = "<x>";
    writer.WebParserForm("http://a/go", "", "post", "", "f", el);
    writer.WebParserHR("", "#00ff00", "50%", "", el);
    writer.WebParserMarquee("#ffff00", "left", "", el);
    writer.WebParserBase("http://a/", "_top", el);
    writer.WebParserComment(" c ", el);
    writer.WebParserDiv("", el);
    // One element info is shared by all six blocks. The expected lines therefore show which blocks
    // print inner HTML (form, base, comment, div) and which print outer HTML (HR, marquee), and
    // how many blank lines separate them.
    const Lines expected = {
        "", "FORM INFO: ", "", "Action:\thttp://a/go", "Dir:\t-", "Method:\tpost", "Target:\t-", "Name:\tf", "",
        "<i>in</i>", "", "", "HR INFORMATION:", "", "Align:\t-", "Width: \t50%", "Color:\t#00ff00", "Size:\t-", "",
        "<x>", "", "", "bgColor: #ffff00", "Direction: left", "Outer HTML:", "<x>", "", "hRef: http://a/", "",
        "Target: _top", "Inner HTML:", "<i>in</i>", "", "Text:  c ", "", "<i>in</i>", "", "", "Align: ", "",
        "<i>in</i>", ""};
    EXPECT_EQ(doc.lines(), expected);
    EXPECT_EQ(colorOf("Dir:\t-"), (Rgb{128, 64, 0}));
}

struct ProgressCase {
    std::string message;
    Lines lines;
};

void PrintTo(const ProgressCase &c, std::ostream *os)
{
    *os << c.message;
}

class ProgressLines : public WriterTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressLines, MessageToLine)
{
    std::string status;
    // The status callback gets the raw message with " ..." appended in every case, known or not,
    // while the document gets a reformatted line.
    writer.onStatusText = [&](const std::string &s) { status = s; };
    writer.WebParserParseDocument(0, GetParam().message);
    EXPECT_EQ(doc.lines(), GetParam().lines);
    EXPECT_EQ(status, GetParam().message + " ...");
}

// Known steps are rewritten into spaced labels ending in OK for "The operation was successful" and
// in Error for "failed". Loading from a moniker adds a blank line, and "Done." splits into a blank
// line, "Done" and the process time. An unknown message writes a single blank line.
INSTANTIATE_TEST_SUITE_P(
    Messages, ProgressLines,
    ::testing::Values(
        ProgressCase{"Getting CoCreateInstance: The operation was successful", {"Getting CoCreate Instance:\t\tOK"}},
        ProgressCase{"Getting Set Client Site: The operation was successful", {"Getting Set Client Site:\t\tOK"}},
        ProgressCase{"Getting Ambient Property Change: failed", {"Getting Ambient Property Change:\tError"}},
        ProgressCase{"Getting IConnectionPointContainer: The operation was successful",
                     {"Getting iConnection Point Container:\tOK"}},
        ProgressCase{"Getting ConnectionPoint.Advise The operation was successful",
                     {"Getting Connection Point Advise:\tOK"}},
        ProgressCase{"CreateURLMonikerEx: The operation was successful", {"Create URL Moniker Ex:\t\tOK"}},
        ProgressCase{"CreateAsyncBindCtx: The operation was successful", {"Create Async Bind Ctx:\t\tOK"}},
        ProgressCase{"Loading as IpersistMoniker The operation was successful",
                     {"Loading As Ipersist Moniker:\t\tOK"}},
        ProgressCase{"Loading from moniker: The operation was successful", {"Loading From Moniker:\t\tOK", ""}},
        ProgressCase{"Done. Process Time: 00 sec : 250 msec", {"", "Done", "Process Time: 00 sec : 250 msec"}},
        ProgressCase{"something else", {""}}),
    [](const auto &info) { return "message" + std::to_string(info.index); });

TEST_F(WriterTest, ProgressAndErrorColours)
{
    writer.WEBParserStartParsing("http://a/");
    writer.WebParserParseError(1, "http://a/", "Error while x: y");
    writer.WEBParserParseComplete();
    writer.WebParserStatusText("s");
    // Start and complete headings are surrounded by blank lines. An error writes its URL and its
    // message on separate lines, and status text gets a tab after its label.
    const Lines expected = {"", "START PARSING URL: http://a/", "", "", "http://a/", "Error while x: y", "", "",
                            "PARSE COMPLETE", "", "", "Status:\ts", ""};
    EXPECT_EQ(doc.lines(), expected);
    EXPECT_EQ(colorOf("START PARSING URL: http://a/"), (Rgb{240, 155, 20}));
    EXPECT_EQ(colorOf("Error while x: y"), (Rgb{128, 0, 0}));
}

TEST_F(WriterTest, NoFilterCheckedLeavesOnlyFrameLines)
{
    // With every filter off, the anchor, meta, query info, page information, marquee, script and
    // body calls write nothing, yet the anchor and meta counters still advance. Only the NO Frame
    // line, which these filters do not suppress, is written, here without an id prefix.
    filters.setAll(false);
    TElementInfo el;
    el.OuterHTML = "<x>";
    el.InnerHTML = "y";
    anchor("http://a/");
    writer.WebParserMeta("", "", "", "", "", el);
    writer.WebParserQueryInfo("text/html", "");
    writer.WebParserDocInfo("Title: t");
    writer.WebParserMarquee("#ffff00", "left", "scroll", el);
    writer.WEBParserScript("", {}, el);
    writer.WebParserBody("", "", "", "", "", "", el);
    EXPECT_TRUE(doc.lines().empty());
    EXPECT_EQ(writer.RefCount, 1);
    EXPECT_EQ(writer.MetaTagCount, 1);
    writer.WebParserNoFrame(el);
    EXPECT_EQ(doc.lines(), (Lines{"", " - NO Frame", ""}));
}

TEST(FilterList, CaptionsAndSelections)
{
    FilterList f;
    // A new FilterList has nothing checked. "default" checks filters 3, 8, 13 and 16 only, and the
    // checks show the marquee filter's caption is "marcue", which "Marquee" does not match.
    EXPECT_FALSE(f.FilterChecked("Body"));
    ASSERT_TRUE(f.select("default", nullptr));
    for (int i = 0; i < FilterList::Count; ++i)
        EXPECT_EQ(f.checked(i), i == 3 || i == 8 || i == 13 || i == 16) << i;
    EXPECT_TRUE(f.FilterChecked("marcue"));
    EXPECT_TRUE(f.FilterChecked("QUERY INFO"));
    EXPECT_FALSE(f.FilterChecked("Marquee"));
    // Selection takes a comma-separated list, accepts a space after each comma and lower-case
    // captions.
    ASSERT_TRUE(f.select("anchor, meta tags", nullptr));
    EXPECT_TRUE(f.FilterChecked("Anchor"));
    EXPECT_TRUE(f.FilterChecked("Meta Tags"));
    EXPECT_FALSE(f.FilterChecked("Body"));
    std::string error;
    // An unknown caption makes select fail, names that caption in the error text and leaves the
    // previous selection in place; "all" then checks every filter.
    EXPECT_FALSE(f.select("Anchor,Bogus", &error));
    EXPECT_NE(error.find("Bogus"), std::string::npos);
    EXPECT_TRUE(f.FilterChecked("Anchor")); // unchanged
    ASSERT_TRUE(f.select("all", nullptr));
    EXPECT_TRUE(f.FilterChecked("Error"));
}

struct ElapsedCase {
    long long ms;
    const char *text;
};

void PrintTo(const ElapsedCase &c, std::ostream *os)
{
    *os << c.ms;
}

class ElapsedTime : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTime, Format)
{
    EXPECT_EQ(umb::PageParser::elapsedText(GetParam().ms), GetParam().text);
}

// Seconds print as two digits and milliseconds as three. The minute part appears from one minute
// up and the hour part from one hour up. 61005 ms is 1 min, 1 s, 5 ms; 25 hours and 1 ms prints as
// 01 hour, so hours wrap at 24.
INSTANTIATE_TEST_SUITE_P(Times, ElapsedTime,
                         ::testing::Values(ElapsedCase{250, "00 sec : 250 msec"}, ElapsedCase{0, "00 sec : 000 msec"},
                                           ElapsedCase{59999, "59 sec : 999 msec"},
                                           ElapsedCase{61005, "01 min : 01 sec : 005 msec"},
                                           ElapsedCase{3600000, "01 hour : 00 min : 00 sec : 000 msec"},
                                           ElapsedCase{25LL * 3600000 + 1, "01 hour : 00 min : 00 sec : 001 msec"}),
                         [](const auto &info) { return "t" + std::to_string(info.index); });

} // namespace
