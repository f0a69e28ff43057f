/*
 * Tests toRtf and saveRtf at three levels. Exact escapes of run text come first, then the words
 * and tables for a styled sample report. A round trip through the external unrtf reader follows,
 * skipped when it is not installed. Last, the file replacement rules of saveRtf are checked in a
 * temporary directory.
 */
#include "rtfwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace umb {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Output of an external reader; the test is void without it.
std::string runUnrtf(const std::string &mode, const fs::path &file)
{
    // The path is wrapped in single quotes for the shell, and the reader's error output is
    // discarded.
    const std::string cmd = "unrtf --" + mode + " '" + file.string() + "' 2>/dev/null";
    std::string out;
    // If the reader cannot be started, the result is empty and the searches that follow fail.
    if (FILE *p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Collapses each run of whitespace to one space and drops leading whitespace, so text checks do
// not depend on how the reader lays out tabs and line breaks.
std::string squeezeSpace(const std::string &s)
{
    std::string out;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

class RtfFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "umbrtf-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

struct EscapeCase {
    const char *name;
    std::string text;
    std::string rtf;
};

void PrintTo(const EscapeCase &c, std::ostream *os) { *os << c.name; }

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

// One piece with one default style gives one run using colour 1, so "\cf1 " ends the run's control
// words and the escaped text follows.
TEST_P(Escapes, RunTextIsEscaped)
{
    StyledDocument doc;
    doc.appendPiece(GetParam().text);
    const std::string rtf = toRtf(doc);
    const std::string marker = "\\cf1 ";
    const size_t at = rtf.find(marker);
    ASSERT_NE(at, std::string::npos) << rtf;
    // Only a prefix as long as the expected text is compared, so what follows the run does not
    // matter.
    EXPECT_EQ(rtf.substr(at + marker.size(), GetParam().rtf.size()), GetParam().rtf) << rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, Escapes,
    ::testing::Values(
        EscapeCase{"control_symbols", "a\\b{c}", "a\\\\b\\{c\\}"},
        EscapeCase{"tab", "x\ty", "x\\tab y"},
        EscapeCase{"latin1", "caf\xC3\xA9", "caf\\u233?"},
        EscapeCase{"above_0x7fff_is_negative", "\xEF\xBC\x81", "\\u-255?"},
        EscapeCase{"euro", "\xE2\x82\xAC", "\\u8364?"},
        EscapeCase{"surrogate_pair", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
        EscapeCase{"invalid_byte_keeps_following_text", "a\xFFz", "a\\u-3?z"},
        EscapeCase{"truncated_sequence_at_end", "a\xE2\x82", "a\\u-3?\\u-3?"}),
    [](const auto &info) { return std::string(info.param.name); });

// Four lines with three colours, a blank line and a face change, which leaves an empty open
// paragraph at the end.
StyledDocument sampleReport()
{
    StyledDocument doc;
    doc.setColor({128, 128, 64});
    doc.setBold(true);
    doc.addLine("1. IP [192.0.2.1] INFORMATION:");
    doc.setBold(false);
    doc.addLine("");
    doc.setColor({106, 106, 53});
    doc.addLine("\tinetnum:\t192.0.2.0 - 192.0.2.255 {test} \\ end");
    doc.setColor({64, 128, 128});
    doc.setFontFace("Courier New");
    doc.addLine("\tnetname:\tcaf\xC3\xA9 \xE2\x82\xAC");
    return doc;
}

TEST(Rtf, StylesAndTables)
{
    StyledDocument doc = sampleReport();
    auto &paras = doc.paragraphs();
    // paragraphs() is mutable here, so alignment and style are set directly on runs to reach every
    // RTF word.
    paras[0].alignment = Alignment::Center;
    paras[3].alignment = Alignment::Right;
    paras[2].runs[0].style.italic = true;
    paras[2].runs[0].style.underline = true;
    paras[3].runs[0].style.pointSize = 12;
    const std::string rtf = toRtf(doc);

    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(rtf.back(), '\n');
    EXPECT_EQ(rtf[rtf.size() - 2], '}');
    // Fonts are listed in first-use order: the empty default face maps to Tahoma at f0, and
    // Courier New comes later at f1.
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}{\\f1\\fnil\\fcharset0 Courier New;}}"),
              std::string::npos) << rtf;
    // Colours are also in first-use order, after the empty default slot, so the first colour is
    // \cf1.
    EXPECT_NE(rtf.find("{\\colortbl ;\\red128\\green128\\blue64;\\red106\\green106\\blue53;"
                       "\\red64\\green128\\blue128;}"),
              std::string::npos) << rtf;
    // \fs is twice the point size; the later 12-point line gets \fs24.
    EXPECT_NE(rtf.find("\\pard\\qc\\plain\\f0\\fs16\\cf1\\b 1. IP"), std::string::npos) << rtf;
    // The default alignment gives \ql, and the tab is escaped as "\tab ", with a space that ends
    // the control word.
    EXPECT_NE(rtf.find("\\pard\\ql\\plain\\f0\\fs16\\cf2\\i\\ul \\tab inetnum:"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pard\\qr\\plain\\f1\\fs24\\cf3 \\tab netname:"), std::string::npos) << rtf;
    // Four lines, four paragraph ends; the empty open paragraph adds none.
    size_t pars = 0;
    // Paragraph 3 still gets "\par" because the skipped empty open paragraph follows it.
    for (size_t at = rtf.find("\\par\n"); at != std::string::npos; at = rtf.find("\\par\n", at + 1))
        ++pars;
    EXPECT_EQ(pars, 4u);
}

// A ';' ends a font table entry: a face holding one (a page's
// face="Arial;Bold") must not end its entry early and shift the others.
TEST(Rtf, FontFacesHoldNothingThatEndsTheirEntry)
{
    // Worked cases: "Arial;Bold" becomes "Arial Bold", ";" is left blank and falls back to Tahoma,
    // and " ; Verdana ; " is trimmed to "Verdana". Each raw face keeps its own table slot.
    StyledDocument doc;
    const char *faces[] = {"Arial;Bold", ";", " ; Verdana ; ", "Courier New"};
    for (const char *face : faces) {
        doc.setFontFace(face);
        doc.addLine(face);
    }
    const std::string rtf = toRtf(doc);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Bold;}{\\f1\\fnil\\fcharset0 Tahoma;}"
                       "{\\f2\\fnil\\fcharset0 Verdana;}{\\f3\\fnil\\fcharset0 Courier New;}}"),
              std::string::npos) << rtf;
    // Each line still names the entry of its own face.
    EXPECT_NE(rtf.find("\\f3\\fs16\\cf1 Courier New"), std::string::npos) << rtf;
}

// The font table still gets Tahoma, and the colour table holds only its empty default slot.
TEST(Rtf, EmptyDocumentIsValid)
{
    const std::string rtf = toRtf(StyledDocument{});
    EXPECT_EQ(rtf.find("\\par"), std::string::npos);
    EXPECT_NE(rtf.find("{\\colortbl ;}"), std::string::npos);
}

TEST_F(RtfFile, UnrtfRecoversTextAndColours)
{
    // Without the reader the round trip cannot be checked, so the test is skipped, not failed.
    if (system("command -v unrtf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh installs it)";
    const fs::path file = dir / "report.rtf";
    std::string error;
    ASSERT_TRUE(saveRtf(sampleReport(), file.string(), &error)) << error;

    // Braces and a backslash in the text must come back as written after escaping.
    const std::string text = squeezeSpace(runUnrtf("text", file));
    EXPECT_NE(text.find("1. IP [192.0.2.1] INFORMATION:"), std::string::npos) << text;
    EXPECT_NE(text.find("inetnum: 192.0.2.0 - 192.0.2.255 {test} \\ end"), std::string::npos) << text;
    EXPECT_NE(text.find("netname: caf"), std::string::npos) << text;

    const std::string html = runUnrtf("html", file);
    // The sample's colours in hex: 128, 128, 64 is #808040, and so on.
    for (const char *color : {"#808040", "#6a6a35", "#408080"})
        EXPECT_NE(html.find(color), std::string::npos) << color << "\n" << html;
    EXPECT_NE(html.find("caf&eacute; &euro;"), std::string::npos) << html;
    EXPECT_NE(html.find("<b>1. IP"), std::string::npos) << html;
    EXPECT_NE(html.find("Courier New"), std::string::npos) << html;
}

// The old file is longer than the new report; an exact match shows it was replaced whole, not
// overwritten in part.
TEST_F(RtfFile, SaveReplacesAndLeavesNoTemporaryFile)
{
    const fs::path file = dir / "UmbReport.rtf";
    {
        std::ofstream(file) << "an older and much longer report that must disappear entirely";
    }
    // Permissions are set explicitly so the check below shows that the replacement kept them.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    StyledDocument doc;
    doc.addLine("fresh");
    std::string error;
    ASSERT_TRUE(saveRtf(doc, file.string(), &error)) << error;
    EXPECT_EQ(readFile(file), toRtf(doc));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    size_t entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir))
        ++entries;
    // A single directory entry means no temporary file was left beside the report.
    EXPECT_EQ(entries, 1u);
}

TEST_F(RtfFile, SaveThroughLinkReplacesItsTarget)
{
    const fs::path target = dir / "reports" / "UmbReport.rtf";
    fs::create_directory(dir / "reports");
    std::ofstream(target) << "old";
    fs::create_symlink(target, dir / "link.rtf");
    StyledDocument doc;
    doc.addLine("through the link");
    std::string error;
    ASSERT_TRUE(saveRtf(doc, (dir / "link.rtf").string(), &error)) << error;
    // The link itself survives, and its target takes the new content.
    EXPECT_TRUE(fs::is_symlink(dir / "link.rtf"));
    EXPECT_EQ(readFile(target), toRtf(doc));
}

TEST_F(RtfFile, SaveFailureReportsSystemTextAndKeepsOldFile)
{
    std::string error;
    EXPECT_FALSE(saveRtf(StyledDocument{}, (dir / "missing" / "x.rtf").string(), &error));
    // The error is the system's plain message for a missing directory.
    EXPECT_EQ(error, "No such file or directory");

    // A directory in the way: rename fails, the temporary file is removed.
    fs::create_directory(dir / "taken.rtf");
    error.clear();
    EXPECT_FALSE(saveRtf(StyledDocument{}, (dir / "taken.rtf").string(), &error));
    EXPECT_FALSE(error.empty());
    size_t entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir))
        ++entries;
    // After the failed rename, only the directory in the way remains.
    EXPECT_EQ(entries, 1u);
    EXPECT_TRUE(fs::is_directory(dir / "taken.rtf"));
}

} // namespace
} // namespace umb
