/*
 * Checks shortcutFileName's character replacement and byte limit, the exact text a shortcut is
 * written as, that line breaks in values cannot add keys, and how parse handles encodings,
 * sections and input that is not a shortcut.
 */
#include "internetshortcut.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

struct NameCase {
    std::string title;
    std::string file;
};

// Lets gtest name a failing case by its title instead of a byte dump of the struct.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.title << '"';
}

class ShortcutFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShortcutFileName, ReplacesTheNineCharactersOnly)
{
    EXPECT_EQ(umb::shortcutFileName(GetParam().title), GetParam().file);
}

// Covers the nine replaced characters, characters that must be kept, a path-like title that stays
// one file name, and an empty title.
INSTANTIATE_TEST_SUITE_P(
    Titles, ShortcutFileName,
    ::testing::Values(
        NameCase{"News: today / tomorrow?", "News_ today _ tomorrow_.url"},
        NameCase{"a\"b*c/d:e<f>g?h\\i|j", "a_b_c_d_e_f_g_h_i_j.url"},
        // Everything else stays, quotes, dots and characters above U+00FF included.
        NameCase{"it's ~ 50% & .. 日本語 Ünïcode", "it's ~ 50% & .. 日本語 Ünïcode.url"},
        NameCase{"../../etc/passwd", ".._.._etc_passwd.url"},
        NameCase{"", ".url"}));

TEST(ShortcutFileNameLimit, LongTitleIsCutAtACharacterBoundary)
{
    std::string title;
    for (int i = 0; i < 100; ++i)
        title += "日"; // three bytes each
    const std::string name = umb::shortcutFileName(title);
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.size(), 83u * 3 + 4); // 251 bytes leave room for 83 whole characters
    EXPECT_TRUE(name.ends_with("日.url"));
}

TEST(InternetShortcutText, SixLinesWithCrLf)
{
    umb::InternetShortcut s;
    s.url = "http://example.test/a?b=1&c=<2>";
    s.workingDirectory = "/home/u/";
    s.iconFile = "/opt/umbrane/bin/tagsifter";
    s.iconIndex = 0;
    s.showCommand = 7;
    EXPECT_EQ(s.text(), "[InternetShortcut]\r\n"
                        "URL=http://example.test/a?b=1&c=<2>\r\n"
                        "WorkingDirectory=/home/u/\r\n"
                        "IconIndex=0\r\n"
                        "ShowCommand=7\r\n"
                        "IconFile=/opt/umbrane/bin/tagsifter\r\n");
}

TEST(InternetShortcutText, LineBreaksCannotAddKeys)
{
    umb::InternetShortcut s;
    // Written unencoded, the CR LF would put a second IconFile line into the file.
    s.url = "http://a.test/\r\nIconFile=/evil";
    s.iconFile = "x\ny";
    const std::string text = s.text();
    EXPECT_NE(text.find("URL=http://a.test/%0D%0AIconFile=/evil\r\n"), std::string::npos);
    EXPECT_NE(text.find("IconFile=x y\r\n"), std::string::npos);
    // Parsing the written text again shows that the blanked line break comes back as a single-line
    // value.
    const auto back = umb::InternetShortcut::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->iconFile, "x y");
}

struct ParseCase {
    const char *name;
    std::string bytes;
    std::optional<std::string> url;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShortcutParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShortcutParse, ReadsTheAddress)
{
    const auto s = umb::InternetShortcut::parse(GetParam().bytes);
    // Checking presence first keeps the dereference of the expected address below from running for
    // cases that expect none.
    ASSERT_EQ(s.has_value(), GetParam().url.has_value());
    if (s) {
        EXPECT_EQ(s->url, *GetParam().url);
    }
}

// The last argument names each instance after its name field, so those names must be valid
// test-name identifiers; the explicit length in NotAShortcut keeps its leading NUL byte, which
// would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(
    Files, ShortcutParse,
    ::testing::Values(
        ParseCase{"RoundTrip", umb::InternetShortcut{"http://x.test/ü", "/h/", "/i", 0, 7}.text(), "http://x.test/ü"},
        ParseCase{"BomLfAndCase", "\xEF\xBB\xBF[internetshortcut]\nurl = http://y.test/\n", "http://y.test/"},
        // Windows tools write the ANSI code page: 0xE9 is é, 0x80 the euro sign.
        ParseCase{"Windows1252", "[InternetShortcut]\r\nURL=http://z.test/caf\xE9\x80\r\n", "http://z.test/café€"},
        ParseCase{"OtherSectionFirst", "[DEFAULT]\r\nBASEURL=http://b.test/\r\n[InternetShortcut]\r\nURL=http://c.test/\r\n",
                  "http://c.test/"},
        ParseCase{"UrlOutsideTheSection", "[Other]\r\nURL=http://d.test/\r\n", std::nullopt},
        ParseCase{"EmptyUrl", "[InternetShortcut]\r\nURL=\r\n", std::nullopt},
        ParseCase{"NotAShortcut", std::string("\x00\xFF\xFE garbage", 11), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
