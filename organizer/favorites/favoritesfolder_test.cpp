/*
 * Tests FavoritesFolder against a real directory tree made fresh for each test. Adding writes one
 * .url file per favorite, named from the title; items() lists one folder level; remove() deletes
 * only shortcut files and folder links inside the root; parentFolder() climbs but never leaves the
 * root. Each test builds its files with plain streams or the shortcut helper, then checks both the
 * folder's answers and what is left on disk.
 */
#include "favoritesfolder.h"
#include "internetshortcut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class FavoritesFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so templ holds the unique directory's
        // name afterwards; this is why it must be a writable array rather than a string literal.
        char templ[] = "/tmp/umb-favorites-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_base = templ;
        // The root sits one level below m_base so tests can make files and folders beside it,
        // outside the root; TearDown removes all of them together.
        m_root = m_base + "/Favorites";
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_base); }

    void shortcut(const std::string &path, const std::string &url)
    {
        // Writes a shortcut with an empty icon file and show command 7 directly, without going
        // through FavoritesFolder.
        std::ofstream(path, std::ios::binary) << umb::InternetShortcut{url, "/", "", 0, 7}.text();
    }
    static std::string bytes(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Folders get a trailing slash, so one comparison checks both the order and which entries are
    // folders.
    static std::vector<std::string> captions(const std::vector<umb::FavoriteItem> &items)
    {
        std::vector<std::string> out;
        for (const auto &i : items)
            out.push_back(i.caption + (i.folder ? "/" : ""));
        return out;
    }

    std::string m_base;
    std::string m_root;
};

TEST_F(FavoritesFolderTest, AddWritesTheShortcutAndReplacesOneOfTheSameName)
{
    const umb::FavoritesFolder favorites(m_root);
    std::string error;
    // The title's colon, slash and question mark each become an underscore: "Docs: a/b?" gives
    // "Docs_ a_b_.url".
    const auto path = favorites.add("Docs: a/b?", "http://one.test/", "/opt/umbrane/bin", &error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, m_root + "/Docs_ a_b_.url");
    const std::string text = bytes(*path);
    EXPECT_TRUE(text.starts_with("[InternetShortcut]\r\nURL=http://one.test/\r\nWorkingDirectory="));
    // IconFile is built from the program folder passed to add(), while the working directory is
    // written separately.
    EXPECT_TRUE(text.ends_with("IconIndex=0\r\nShowCommand=7\r\nIconFile=/opt/umbrane/bin/tagsifter\r\n"));

    // Adding the same title again overwrites the existing file in place, so the folder still holds
    // one item, now with the second address.
    ASSERT_TRUE(favorites.add("Docs: a/b?", "http://two.test/", "/opt/umbrane/bin"));
    EXPECT_EQ(umb::InternetShortcut::read(*path)->url, "http://two.test/");
    EXPECT_EQ(favorites.items().size(), 1u);

    // An untitled page is named after its address.
    EXPECT_EQ(*favorites.add("  ", "http://u.test/x", "/p"), m_root + "/http___u.test_x.url");
}

TEST_F(FavoritesFolderTest, AddThatCannotWriteFailsWithAReason)
{
    // A folder where the shortcut would go: the write fails (root included).
    fs::create_directories(m_root + "/Home.url");
    std::string error;
    // The error text carries the system's reason, here the one for opening a directory as a file.
    EXPECT_FALSE(umb::FavoritesFolder(m_root).add("Home", "http://a.test/", "/p", &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    // A Favorites folder that cannot be created.
    std::ofstream(m_base + "/file") << "x";
    // m_base/file is a regular file, so no directory can be created beneath it; add() reports that
    // instead of a write error.
    EXPECT_FALSE(umb::FavoritesFolder(m_base + "/file/Favorites").add("t", "http://a.test/", "/p", &error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

TEST_F(FavoritesFolderTest, ListsFoldersFirstThenShortcutsByName)
{
    fs::create_directories(m_root + "/work");
    fs::create_directories(m_root + "/Archive");
    shortcut(m_root + "/beta.url", "http://b.test/");
    // The upper-case extension still counts as a shortcut, and its caption drops the extension.
    shortcut(m_root + "/Alpha.URL", "http://a.test/");
    std::ofstream(m_root + "/notes.txt") << "not a favorite";
    // A .url file with no [InternetShortcut] URL is left out of the list, as is the non-.url file.
    std::ofstream(m_root + "/broken.url") << "no section";
    const auto items = umb::FavoritesFolder(m_root).items();
    // Folders come before shortcuts, and each group is ordered by name ignoring case: Archive
    // before work, Alpha before beta.
    EXPECT_EQ(captions(items), (std::vector<std::string>{"Archive/", "work/", "Alpha", "beta"}));
    EXPECT_EQ(items[2].url, "http://a.test/");
}

TEST_F(FavoritesFolderTest, DeletingAnItemInASubFolderDeletesThatItemOnly)
{
    fs::create_directories(m_root + "/news");
    shortcut(m_root + "/daily.url", "http://top.test/");
    shortcut(m_root + "/news/daily.url", "http://sub.test/");
    const umb::FavoritesFolder favorites(m_root);
    const auto inSub = favorites.items(m_root + "/news");
    ASSERT_EQ(inSub.size(), 1u);
    // remove() goes by the item's path, so of the two shortcuts called daily only the one in news
    // is deleted.
    EXPECT_TRUE(favorites.remove(inSub[0]));
    EXPECT_FALSE(fs::exists(m_root + "/news/daily.url"));
    EXPECT_EQ(umb::InternetShortcut::read(m_root + "/daily.url")->url, "http://top.test/");
}

TEST_F(FavoritesFolderTest, ALinkedFolderIsUnlinkedNeverEmptied)
{
    const std::string elsewhere = m_base + "/shared";
    fs::create_directories(elsewhere);
    shortcut(elsewhere + "/keep.url", "http://keep.test/");
    // A folder reached through a symbolic link is listed as a folder and marked linkedFolder.
    fs::create_directory_symlink(elsewhere, m_root + "/linked");
    fs::create_directories(m_root + "/real");
    shortcut(m_root + "/real/inner.url", "http://inner.test/");

    const umb::FavoritesFolder favorites(m_root);
    const auto items = favorites.items();
    ASSERT_EQ(captions(items), (std::vector<std::string>{"linked/", "real/"}));
    EXPECT_TRUE(items[0].linkedFolder);
    EXPECT_TRUE(favorites.remove(items[0]));
    // symlink_status looks at the link itself, so this passes only when the link is gone, not
    // merely when its target is.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_root + "/linked")));
    EXPECT_TRUE(fs::exists(elsewhere + "/keep.url"));

    // A real folder is kept with its favorites; so is anything outside the root.
    EXPECT_FALSE(favorites.remove(items[1]));
    EXPECT_TRUE(fs::exists(m_root + "/real/inner.url"));
    // A path outside the root is refused even though the file exists and is an ordinary shortcut.
    EXPECT_FALSE(favorites.remove({"keep", elsewhere + "/keep.url", false, false, {}}));
    // A path that starts with the root but climbs out of it with .. is refused as well.
    EXPECT_FALSE(favorites.remove({"x", m_root + "/../shared/keep.url", false, false, {}}));
    EXPECT_TRUE(fs::exists(elsewhere + "/keep.url"));
}

TEST_F(FavoritesFolderTest, ParentFolderStopsAtTheRoot)
{
    // The root is given with a trailing slash; the answers below come back without it.
    const umb::FavoritesFolder favorites(m_root + "/");
    EXPECT_EQ(favorites.parentFolder(m_root + "/a/b"), m_root + "/a");
    EXPECT_EQ(favorites.parentFolder(m_root + "/a"), m_root);
    EXPECT_EQ(favorites.parentFolder(m_root), m_root);
    // A path above the root maps to the root itself.
    EXPECT_EQ(favorites.parentFolder(m_base), m_root);
    // items() for a folder outside the root lists nothing.
    EXPECT_TRUE(favorites.items(m_base).empty());
}

} // namespace
