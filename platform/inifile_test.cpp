/*
 * Tests IniFile in two ways. Several tests parse text in memory: a parameterised read table over a
 * sample with CR-LF line ends, an edit sequence checked against the exact output text, integer
 * edge cases at the int limits, and a parameterised write table that must survive a text() and
 * parse() round trip. The on-disk tests use a fixture that makes a private temporary folder per
 * test with mkdtemp and removes it in TearDown. They exercise load and save, keeping the file
 * mode, and error reporting.
 */
#include "inifile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using umb::IniFile;

namespace {

// The CR-LF ends exercise CR stripping. The entries cover a blank-edged key and value, a quoted
// value, both hex forms, trailing junk, an out-of-range number, an empty value, a '#' comment
// holding '=', and the same key in two sections.
const char *kSample = "; settings of the analyser\r\n"
                      "[Position]\r\n"
                      "Left=12\r\n"
                      "  width = 1000  \r\n"
                      "Title=\"  quoted  \"\r\n"
                      "Hex=0x1F\r\n"
                      "Pascal=$10\r\n"
                      "Neg=-7\r\n"
                      "Junk=12px\r\n"
                      "Huge=99999999999\r\n"
                      "Empty=\r\n"
                      "# not=a key\r\n"
                      "\r\n"
                      "[Other]\r\n"
                      "Left=3\r\n";

// One lookup, with both its integer and its text result expected.
struct ReadCase {
    const char *section;
    const char *key;
    int integer;       // readInteger with fallback -1
    const char *text;  // readString with fallback "?"
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValuesWhateverTheLetterCase)
{
    IniFile ini("unused");
    ini.parse(kSample);
    const ReadCase &c = GetParam();
    // "Title" gives -1 because its text is no number. "# not" is never a key, since its line is a
    // comment, so both calls fall back.
    EXPECT_EQ(ini.readInteger(c.section, c.key, -1), c.integer);
    EXPECT_EQ(ini.readString(c.section, c.key, "?"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(ReadCase{"Position", "Left", 12, "12"}, ReadCase{"POSITION", "left", 12, "12"},
                    ReadCase{"position", "WIDTH", 1000, "1000"}, ReadCase{"Other", "Left", 3, "3"},
                    ReadCase{"Position", "Title", -1, "  quoted  "}, ReadCase{"Position", "Hex", 31, "0x1F"},
                    ReadCase{"Position", "Pascal", 16, "$10"}, ReadCase{"Position", "Neg", -7, "-7"},
                    ReadCase{"Position", "Junk", -1, "12px"}, ReadCase{"Position", "Huge", -1, "99999999999"},
                    ReadCase{"Position", "Empty", -1, ""}, ReadCase{"Position", "# not", -1, "?"},
                    ReadCase{"Position", "Height", -1, "?"}, ReadCase{"Missing", "Left", -1, "?"}));

// Checks that an existing key keeps its first spelling, that a new key goes before the blank line
// ending its section, that a new section is appended at the end, and that a line break in a value
// becomes a space.
TEST(IniEdit, KeepsCommentsAndSpellingAndPlacesNewEntries)
{
    IniFile ini("unused");
    ini.parse("; head\n[Position]\nLeft=1\n\n[Other]\nA=b\n");
    ini.writeInteger("position", "LEFT", 5);
    ini.writeInteger("POSITION", "Top", 6);
    ini.writeBool("New", "On", true);
    ini.writeString("Other", "A", "two\nlines");
    EXPECT_EQ(ini.text(), "; head\n[Position]\nLeft=5\nTop=6\n\n[Other]\nA=two lines\n[New]\nOn=1\n");
    EXPECT_TRUE(ini.readBool("new", "on", false));

    ini.eraseKey("position", "left");
    ini.eraseSection("OTHER");
    // Erasing "left" and "OTHER" in other letter cases still removes them, together with all of
    // OTHER's lines.
    EXPECT_EQ(ini.text(), "; head\n[Position]\nTop=6\n\n[New]\nOn=1\n");
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Position", "New"}));
    EXPECT_EQ(ini.keys("position"), (std::vector<std::string>{"Top"}));
}

TEST(IniNumbers, ASecondSignOrAnOutOfRangeMagnitudeIsNoNumber)
{
    IniFile ini("unused");
    // "--9…" fails on its second sign. "0x-5" fails because a sign follows the prefix.
    // "-0x80000000" is magnitude 2147483648 with a minus, the only magnitude allowed past the int
    // maximum.
    ini.parse("[N]\nDouble=--9223372036854775808\nPlusMinus=+-5\nHexSign=0x-5\nLowest=-2147483648\n"
              "BelowLowest=-2147483649\nHighest=2147483647\nAboveHighest=2147483648\nHexLowest=-0x80000000\n");
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int before the minus applies.
    const std::pair<const char *, int> cases[] = {
        {"Double", -1},  {"PlusMinus", -1},     {"HexSign", -1},         {"Lowest", -2147483647 - 1},
        {"BelowLowest", -1}, {"Highest", 2147483647}, {"AboveHighest", -1}, {"HexLowest", -2147483647 - 1},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(ini.readInteger("N", key, -1), expected) << key;
}

// What is written must read back as written, from a saved and reread text.
struct WriteCase {
    const char *section;
    const char *key;
    const char *value;
    bool stored;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

// Every case starts from the same two-line file. A stored value must read back unchanged after the
// text is reparsed; a refused write must leave the text identical. The existing Left=1 must
// survive either way.
TEST_P(IniWrite, ReadsBackAsWrittenOrIsRefused)
{
    const WriteCase &c = GetParam();
    IniFile ini("unused");
    ini.parse("[Position]\nLeft=1\n");
    EXPECT_EQ(ini.writeString(c.section, c.key, c.value), c.stored);
    IniFile reread("unused");
    reread.parse(ini.text());
    if (c.stored) {
        EXPECT_EQ(reread.readString(c.section, c.key, "?"), c.value) << ini.text();
    } else {
        EXPECT_EQ(ini.text(), "[Position]\nLeft=1\n"); // nothing written at all
    }
    EXPECT_EQ(reread.readString("Position", "Left", "?"), "1") << ini.text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(WriteCase{"Position", "Top", "2", true}, WriteCase{"Position", "Title", "  blanks  ", true},
                    WriteCase{"Position", "Title", "\"quoted\"", true}, WriteCase{"Position", "Title", "'x'", true},
                    WriteCase{"Position", "Title", "a=b;c", true}, WriteCase{"", "Key", "v", true},
                    WriteCase{"Position", "", "v", false}, WriteCase{"Position", "a=b", "v", false},
                    WriteCase{"Position", ";Top", "v", false}, WriteCase{"Position", "#Top", "v", false},
                    WriteCase{"Position", "[x]", "v", false}, WriteCase{"Position", "[x", "y]", false},
                    WriteCase{"Position", " Top", "v", false}, WriteCase{"Position", "Top\t", "v", false},
                    WriteCase{"Position", "a\nb", "v", false}, WriteCase{" Position", "Top", "v", false},
                    WriteCase{"Pos]ition", "Top", "v", false}, WriteCase{"Pos\nition", "Top", "v", false}));

class IniFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "umb-ini-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place. An ASSERT failure in SetUp stops the test before
        // it runs.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// The folder starts empty, so loading a missing file must succeed. Saving then creates the file,
// and the later count of one entry shows the temporary file was renamed, not left behind.
TEST_F(IniFileOnDisk, MissingFileReadsAsEmptyAndSaveCreatesIt)
{
    const fs::path file = dir / "UmbParser.ini";
    IniFile ini(file.string());
    std::string error;
    ASSERT_TRUE(ini.load(&error)) << error;
    EXPECT_EQ(ini.readInteger("Position", "Width", 800), 800);

    ini.writeInteger("Position", "Left", 0);
    ini.writeInteger("Position", "Width", 1000);
    ASSERT_TRUE(ini.save(&error)) << error;

    IniFile again(file.string());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.readInteger("position", "width", 800), 1000);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(IniFileOnDisk, SaveReplacesTheOldFileAndKeepsItsMode)
{
    const fs::path file = dir / "WebTools.ini";
    std::ofstream(file) << "[A]\nx=1\n";
    // The mode is set to owner read-write plus group read before loading. save() must put it back
    // on the new file, which mkstemp creates private.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    IniFile ini(file.string());
    ASSERT_TRUE(ini.load());
    ini.writeInteger("A", "x", 2);
    ASSERT_TRUE(ini.save());
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "[A]\nx=2\n");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// With a missing folder, load() still succeeds because open fails with ENOENT, and save() then
// fails at mkstemp with that text. The message check depends on the C library's English message
// text.
TEST_F(IniFileOnDisk, FailuresAreReportedWithTheSystemText)
{
    IniFile ini((dir / "no-such-folder" / "UmbParser.ini").string());
    EXPECT_TRUE(ini.load()); // a missing file is an empty one
    ini.writeInteger("Position", "Left", 1);
    std::string error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A folder where the file should be cannot be read as one.
    fs::create_directory(dir / "folder.ini");
    // Opening a directory read-only succeeds, but reading from it fails, so load() reports that
    // error.
    IniFile folder((dir / "folder.ini").string());
    EXPECT_FALSE(folder.load(&error));
    EXPECT_FALSE(error.empty());
}

} // namespace
