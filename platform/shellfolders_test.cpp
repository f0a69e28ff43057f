/*
 * Google Test cases for the folder lookups and the suite folder tree, each run in a throwaway home
 * made by mkdtemp. FolderTest saves and clears HOME and the XDG variables the lookups read, and
 * points HOME at the scratch folder. TearDown restores those variables and deletes the folder, so
 * every test sees only the defaults it sets itself. DocumentsFolderTest runs the documents lookup
 * over a table of user-dirs.dirs texts and environment values. The other tests cover
 * createFolderPath, the organizer folders and SuiteFolders.
 */
#include "shellfolders.h"
#include "suitefolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A scratch home with its own XDG settings; the process environment is put
// back afterwards.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so the buffer must be writable; the result is a
        // new, empty folder.
        char templ[] = "/tmp/umb-folders-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_home = templ;
        // Each variable is saved with its set/unset status, so TearDown can unset those that were
        // absent rather than set them to "".
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_DATA_HOME"}) {
            const char *v = std::getenv(name);
            m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        // Set after the loop cleared it, so homeFolder() returns the scratch folder and every
        // default lands inside it.
        setenv("HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Runs after the environment is restored and removes whatever the lookups created under
        // the scratch home.
        fs::remove_all(m_home);
    }
    void writeUserDirs(const std::string &text)
    {
        // Written under $HOME/.config because XDG_CONFIG_HOME is unset in the fixture, which is
        // where userDirsEntry then looks.
        fs::create_directories(m_home + "/.config");
        std::ofstream(m_home + "/.config/user-dirs.dirs") << text;
    }
    void touch(const std::string &path) { std::ofstream(path) << "x"; }

    std::string m_home;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(FolderTest, CreateFolderPathBuildsEveryLevel)
{
    EXPECT_TRUE(umb::createFolderPath(m_home + "/a/b/c/"));
    EXPECT_TRUE(fs::is_directory(m_home + "/a/b/c"));
    // Without the trailing separator the last level is created as well.
    EXPECT_TRUE(umb::createFolderPath(m_home + "/a/b/d"));
    EXPECT_TRUE(fs::is_directory(m_home + "/a/b/d"));
    // Existing levels are fine.
    EXPECT_TRUE(umb::createFolderPath(m_home + "/a/b/c/"));
}

TEST_F(FolderTest, CreateFolderPathFailures)
{
    EXPECT_FALSE(umb::createFolderPath(""));
    // A file in the way stops the walk there: nothing below it is attempted.
    touch(m_home + "/file");
    // The walk reaches "/file", mkdir fails with EEXIST and isFolder is false, so it returns
    // before "/file/sub" is tried.
    EXPECT_FALSE(umb::createFolderPath(m_home + "/file/sub/deeper/"));
    EXPECT_FALSE(fs::exists(m_home + "/file/sub"));
    // A level that cannot be created (no write permission) fails as well,
    // unless we are root, for whom permissions do not stop mkdir.
    if (geteuid() != 0) {
        fs::create_directories(m_home + "/locked");
        // 0500 removes write permission so mkdir of "x" fails. EXPECT_FALSE does not abort, so the
        // chmod back to 0700 always runs and remove_all can clear the folder.
        chmod((m_home + "/locked").c_str(), 0500);
        EXPECT_FALSE(umb::createFolderPath(m_home + "/locked/x/"));
        chmod((m_home + "/locked").c_str(), 0700);
    }
}

// One row of the documents table; name becomes the test's suffix through the instantiation's name
// generator.
struct DocumentsCase {
    const char *name;
    const char *userDirs;   // nullptr: no user-dirs.dirs
    const char *envValue;   // nullptr: XDG_DOCUMENTS_DIR unset; "~" prefix = home
    const char *expected;   // relative to home
};

class DocumentsFolderTest : public FolderTest, public ::testing::WithParamInterface<DocumentsCase> {};

TEST_P(DocumentsFolderTest, ResolvesAndCreates)
{
    const DocumentsCase &c = GetParam();
    if (c.userDirs)
        writeUserDirs(c.userDirs);
    if (c.envValue) {
        std::string v = c.envValue;
        if (v.starts_with("~"))
            v = m_home + v.substr(1);
        setenv("XDG_DOCUMENTS_DIR", v.c_str(), 1);
    }
    // expected is appended to the scratch home, so "" in DocumentsIsHome means the home folder
    // itself.
    const std::string expected = m_home + c.expected;
    EXPECT_EQ(umb::specialFolderPath(umb::FolderCommonDocuments), expected);
    // The lookup must also leave the resolved folder in existence, not just name it.
    EXPECT_TRUE(fs::is_directory(expected));
}

// TrailingSlash: "$HOME/Papers/" expands and loses its '/'. Unquoted: the first matching line
// lacks an opening quote, so ~/Documents is used. DocumentsIsHome: "$HOME/" reduces to the home.
INSTANTIATE_TEST_SUITE_P(
    Folders, DocumentsFolderTest,
    ::testing::Values(
        DocumentsCase{"NoUserDirs", nullptr, nullptr, "/Documents"},
        DocumentsCase{"HomeRelative", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                      nullptr, "/Dokumente"},
        DocumentsCase{"TrailingSlash", "XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n", nullptr, "/Papers"},
        DocumentsCase{"RelativeIgnored", "XDG_DOCUMENTS_DIR=\"Docs\"\n", nullptr, "/Documents"},
        DocumentsCase{"Unquoted", "XDG_DOCUMENTS_DIR=$HOME/Bad\n", nullptr, "/Documents"},
        DocumentsCase{"EnvironmentWins", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "~/FromEnv", "/FromEnv"},
        DocumentsCase{"DocumentsIsHome", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", nullptr, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FolderTest, OrganizerFoldersLiveUnderTheDataFolder)
{
    // Default data folder, then an absolute XDG_DATA_HOME; a relative one is ignored.
    EXPECT_EQ(umb::specialFolderPath(umb::FolderFavorites), m_home + "/.local/share/umbrane/Favorites");
    EXPECT_TRUE(fs::is_directory(m_home + "/.local/share/umbrane/Favorites"));
    // The trailing '/' of XDG_DATA_HOME is stripped before "/umbrane/History" is appended.
    setenv("XDG_DATA_HOME", (m_home + "/data/").c_str(), 1);
    EXPECT_EQ(umb::specialFolderPath(umb::FolderHistory), m_home + "/data/umbrane/History");
    EXPECT_TRUE(fs::is_directory(m_home + "/data/umbrane/History"));
    // A relative value fails the leading '/' check, so the ~/.local/share default is used again.
    setenv("XDG_DATA_HOME", "data", 1);
    EXPECT_EQ(umb::specialFolderPath(umb::FolderHistory), m_home + "/.local/share/umbrane/History");
}

TEST_F(FolderTest, UnknownFolderIsEmpty)
{
    // 9999 matches no SpecialFolder case and reaches the default branch.
    EXPECT_EQ(umb::specialFolderPath(9999), "");
}

TEST_F(FolderTest, SuiteTreeIsPreparedUnderDocuments)
{
    umb::SuiteFolders folders;
    // The default constructor resolves FolderCommonDocuments, which creates ~/Documents in the
    // scratch home; the root keeps its trailing '/'.
    EXPECT_EQ(folders.root(), m_home + "/Documents/Vantrel/");
    folders.prepare();
    EXPECT_TRUE(fs::is_directory(folders.config()));
    EXPECT_TRUE(fs::is_directory(folders.temp()));
    // prepare makes only Config/ and Temp/; MDB/ is left to prepareWithCatalogues.
    EXPECT_FALSE(fs::exists(folders.mdb()));
    folders.prepareWithCatalogues();
    EXPECT_TRUE(fs::is_directory(folders.mdb()));
}

TEST_F(FolderTest, SuiteTreeFallsBackToHomeWithoutDocuments)
{
    // The documents folder is a file: it cannot be had, the home serves.
    touch(m_home + "/Documents");
    // With ~/Documents a file, createFolderPath fails, specialFolderPath gives "", and the
    // constructor falls back to homeFolder().
    umb::SuiteFolders folders;
    EXPECT_EQ(folders.root(), m_home + "/Vantrel/");
}

TEST_F(FolderTest, PrepareSurvivesAnUncreatableFolderAndRetries)
{
    umb::SuiteFolders folders(m_home + "/base");
    fs::create_directories(m_home + "/base/Vantrel");
    touch(m_home + "/base/Vantrel/Config"); // blocks Config/, not Temp/
    folders.prepare();
    // The failure on Config/ is not reported and does not stop Temp/ from being created.
    EXPECT_FALSE(fs::is_directory(folders.config()));
    EXPECT_TRUE(fs::is_directory(folders.temp()));
    fs::remove(m_home + "/base/Vantrel/Config");
    // Once the blocking file is gone a second prepare creates Config/, since nothing of the first
    // failure is remembered.
    folders.prepare();
    EXPECT_TRUE(fs::is_directory(folders.config()));
}

} // namespace
