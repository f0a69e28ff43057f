/*
 * Checks the bookmark export from the outside. Each test builds a favorites tree of .url files in
 * a fresh temporary folder, runs BookmarkExport and reads the file back through an external HTML
 * parser, so escaping is judged by what an import would get. Results are compared as a set of
 * (folder, address, title) triples, so order does not matter. A parameterized suite changes one
 * setting at a time and requires its message and no file.
 */
#include "bookmarkexport.h"
#include "internetshortcut.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Turns each pair of hex digits into one byte and ignores a last unpaired character. This drops
// the newline the last field of a reader line still carries, and an empty field gives the empty
// folder name of a top-level bookmark.
std::string fromHex(const std::string &hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

using Bookmark = std::tuple<std::string, std::string, std::string>; // folder, address, title

struct Parsed {
    std::string title;
    std::set<Bookmark> bookmarks;
};

// The file as a browser's import reads it: through a real HTML parser.
Parsed parseWithHtmlParser(const std::string &path)
{
    Parsed parsed;
    // The path goes to the shell in single quotes; the mkdtemp paths used here hold no quote.
    const std::string command = std::string(BOOKMARK_READER) + " '" + path + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return parsed;
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        if (line.starts_with("TITLE ")) {
            // For "TITLE abcd\n" the last non-newline character is at index 9, so 9 - 5 = 4
            // characters are taken from index 6.
            parsed.title = fromHex(line.substr(6, line.find_last_not_of("\n") - 5));
            continue;
        }
        // Every other line is three space-separated hex fields: folder, address, title.
        std::istringstream fields(line);
        std::string f[3];
        for (auto &x : f)
            std::getline(fields, x, ' ');
        parsed.bookmarks.insert({fromHex(f[0]), fromHex(f[1]), fromHex(f[2])});
    }
    // A nonzero exit of the reader fails the test even when some lines were parsed.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return parsed;
}

class BookmarkExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/umb-export-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_base = templ;
        m_settings.favoritesFolder = m_base + "/Favorites";
        // The target folder is not created here, so run has to create it.
        m_settings.targetFolder = m_base + "/Documents/UMBRANE";
        fs::create_directories(m_settings.favoritesFolder);
    }
    void TearDown() override { fs::remove_all(m_base); }

    void shortcut(const std::string &relative, const std::string &url)
    {
        // Writes the shortcut text as a .url file; relative may name a sub-folder that already
        // exists.
        std::ofstream(m_settings.favoritesFolder + "/" + relative, std::ios::binary)
            << umb::InternetShortcut{url, "/", "", 0, 7}.text();
    }

    std::string m_base;
    umb::BookmarkExport::Settings m_settings;
};

TEST_F(BookmarkExportTest, HostileTitlesAndAddressesComeBackUnchanged)
{
    fs::create_directories(m_settings.favoritesFolder + "/R&D <lab> \"x\"");
    // A backslash, not a slash, closes the fake tag, since a slash in the name would make a
    // sub-folder.
    shortcut("Fish & Chips <b>bold<\\b>.url", "http://a.test/?q=1&r=\"2\"<script>");
    shortcut("It's 'quoted' and \"double\".url", "http://b.test/it's");
    shortcut("Ünïcode 日本語 €.url", "http://c.test/ü");
    // This shortcut sits inside a folder whose name is itself markup. The reader must report that
    // name unchanged as the bookmark's folder, while top-level bookmarks have an empty folder.
    shortcut("R&D <lab> \"x\"/<A HREF=x>&amp;.url", "http://d.test/</A>");

    const auto result = umb::BookmarkExport::run(m_settings);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.path, m_settings.targetFolder + "/MyFavorites.htm");
    EXPECT_EQ(result.message, "Your favorites have been successfully exported to " + result.path);

    const Parsed parsed = parseWithHtmlParser(result.path);
    EXPECT_EQ(parsed.title, "Umb - Exported Favorites");
    EXPECT_EQ(parsed.bookmarks, (std::set<Bookmark>{
                                    {"", "http://a.test/?q=1&r=\"2\"<script>", "Fish & Chips <b>bold<\\b>"},
                                    {"", "http://b.test/it's", "It's 'quoted' and \"double\""},
                                    {"", "http://c.test/ü", "Ünïcode 日本語 €"},
                                    {"R&D <lab> \"x\"", "http://d.test/</A>", "<A HREF=x>&amp;"},
                                }));
}

TEST_F(BookmarkExportTest, ALinkLoopEnds)
{
    fs::create_directories(m_settings.favoritesFolder + "/a");
    shortcut("a/in.url", "http://in.test/");
    // up points back at the root, which is already on the way down. It is therefore written as an
    // empty folder captioned "up", and the export ends.
    fs::create_directory_symlink(m_settings.favoritesFolder, m_settings.favoritesFolder + "/a/up");
    const std::string html = umb::BookmarkExport::bookmarkHtml(m_settings.favoritesFolder, "t");
    EXPECT_NE(html.find("http://in.test/"), std::string::npos);
    EXPECT_NE(html.find(">up</H3>"), std::string::npos);
}

struct SettingsCase {
    const char *name;
    // Changes the settings for one refusal; base is the temporary folder.
    void (*change)(umb::BookmarkExport::Settings &, const std::string &base);
    std::string message;
};

// Lets gtest show the case's name in its messages instead of the struct's bytes.
void PrintTo(const SettingsCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExportSettingsTest : public BookmarkExportTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ExportSettingsTest, RefusedWithItsMessageAndNothingWritten)
{
    GetParam().change(m_settings, m_base);
    const auto result = umb::BookmarkExport::run(m_settings);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, GetParam().message);
    // Nothing is written at the target, whatever the refusal.
    EXPECT_FALSE(fs::exists(m_settings.targetFolder + "/" + m_settings.targetFile));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ExportSettingsTest,
    ::testing::Values(
        SettingsCase{"NoFavorites", [](auto &s, const auto &b) { s.favoritesFolder = b + "/none"; },
                     "The Favorites Path is invalid.\nPlease change it."},
        SettingsCase{"TargetBehindAFile",
                     [](auto &s, const auto &b) {
                         // A plain file stands where a folder is needed, so the target path can be
                         // neither found nor created.
                         std::ofstream(b + "/file") << "x";
                         s.targetFolder = b + "/file/UMBRANE";
                     },
                     "The target path is invalid.\nPlease change it."},
        SettingsCase{"FileNameWithFolder", [](auto &s, const auto &) { s.targetFile = "a/b.htm"; },
                     "The target file name is invalid.\nPlease change it."},
        SettingsCase{"WrongExtension", [](auto &s, const auto &) { s.targetFile = "favorites.txt"; },
                     "The target file name extension is invalid. It must be \"*.htm\".\nPlease change it."},
        SettingsCase{"NoSuccessMessage", [](auto &s, const auto &) { s.successMessage.clear(); },
                     "You must enter a SuccessMessage or turn off messages.\nPlease change it."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
