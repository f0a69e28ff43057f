/*
 * Checks that StyledDocument and PlainTextSink split the same calls into the same lines, by
 * replaying each table case on both. It also checks that document runs carry the style set before
 * their text, by reading the paragraphs directly.
 */
#include "plaintextsink.h"
#include "styleddocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <vector>

namespace umb {
namespace {

// One scenario: write replays the same calls on any sink, so the document and the captured output
// see identical input.
struct Case {
    const char *name;
    std::function<void(StyledTextSink &)> write;
    std::vector<std::string> lines;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class LineRules : public ::testing::TestWithParam<Case> {};

// Runs write against a PlainTextSink on an in-memory FILE and returns what it printed. The sink
// sits in its own block so it goes away before the stream is closed, and the buffer open_memstream
// allocated is released with free.
std::string captured(const std::function<void(StyledTextSink &)> &write)
{
    char *buf = nullptr;
    size_t size = 0;
    std::FILE *mem = open_memstream(&buf, &size);
    {
        PlainTextSink sink(mem);
        write(sink);
    }
    std::fclose(mem);
    std::string out(buf, size);
    free(buf);
    return out;
}

// The document and the headless output must agree line for line.
TEST_P(LineRules, DocumentAndPlainTextAgree)
{
    const Case &c = GetParam();
    StyledDocument doc;
    c.write(doc);
    EXPECT_EQ(doc.lines(), c.lines);

    std::string expected;
    for (const auto &line : c.lines)
        expected += line + "\n";
    EXPECT_EQ(doc.plainText(), expected);
    EXPECT_EQ(captured(c.write), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sinks, LineRules,
    ::testing::Values(
        Case{"empty", [](StyledTextSink &) {}, {}},
        Case{"pieces_join_until_break",
             [](StyledTextSink &s) {
                 s.appendPiece("   1: ");
                 s.appendPiece("\t    12 ms");
                 s.appendPiece("\t ... \thost\r\n");
                 // The "\r\n" ending the third piece and the one starting the fourth give one
                 // empty line between the host line and End trace.
                 s.appendPiece("\r\nEnd trace.\r\n");
             },
             {"   1: \t    12 ms\t ... \thost", "", "End trace."}},
        Case{"add_line_leading_and_trailing_breaks",
             [](StyledTextSink &s) {
                 s.addLine("TITLE");
                 s.addLine("\r\nafter empty");
                 s.addLine("before empty\r\n");
                 // The trailing break of the previous piece gives one empty line, and this empty
                 // addLine ends another.
                 s.addLine("");
             },
             {"TITLE", "", "after empty", "before empty", "", ""}},
        Case{"add_line_after_open_piece_starts_new_line",
             [](StyledTextSink &s) {
                 s.appendPiece("open");
                 s.addLine("a\r\nb");
                 s.appendPiece("tail");
             },
             {"open", "a", "b", "tail"}},
        Case{"bare_newline_counts_as_break",
             [](StyledTextSink &s) { s.addLine("x\ny"); },
             {"x", "y"}},
        Case{"lone_carriage_return_counts_as_break",
             [](StyledTextSink &s) {
                 s.appendPiece("a\rb\n\rc\r");
                 // Already at a line start, so the "\r" adds one empty line and the closing break
                 // of addLine adds another.
                 s.addLine("\r");
             },
             {"a", "b", "", "c", "", ""}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StyledDocument, RunsKeepTheStyleInForceWhenWritten)
{
    StyledDocument doc;
    doc.setColor({204, 102, 0});
    doc.setBold(true);
    doc.addLine("TITLE");
    doc.setBold(false);
    doc.appendPiece("a");
    doc.appendPiece("b");
    doc.setFontFace("Arial");
    doc.appendPiece("c");

    const auto &paras = doc.paragraphs();
    // The closing break of TITLE left the open paragraph empty, so the pieces fill it instead of
    // starting a third.
    ASSERT_EQ(paras.size(), 2u) << "the pieces continue the open line after TITLE";
    ASSERT_EQ(paras[0].runs.size(), 1u);
    EXPECT_TRUE(paras[0].runs[0].style.bold);
    EXPECT_EQ(paras[0].runs[0].style.color, (Rgb{204, 102, 0}));
    ASSERT_EQ(paras[1].runs.size(), 2u) << "equal styles merge, a new face splits";
    EXPECT_EQ(paras[1].runs[0].text, "ab");
    EXPECT_FALSE(paras[1].runs[0].style.bold);
    EXPECT_EQ(paras[1].runs[1].style.face, "Arial");
}

TEST(StyledDocument, ClearKeepsTheStyleInForce)
{
    StyledDocument doc;
    doc.setColor({1, 2, 3});
    doc.addLine("x");
    doc.clear();
    // clear() leaves one empty open paragraph, which lines() does not count.
    EXPECT_TRUE(doc.lines().empty());
    doc.appendPiece("y");
    EXPECT_EQ(doc.paragraphs()[0].runs[0].style.color, (Rgb{1, 2, 3}));
}

} // namespace
} // namespace umb
