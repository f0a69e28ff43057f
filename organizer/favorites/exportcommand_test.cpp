/*
 * Runs the pagewarden program as a child process with HOME, XDG_DATA_HOME and XDG_DOCUMENTS_DIR
 * inside a temporary folder, so the default favorites and the default target both lie there. Each
 * test checks the exit code, both output streams and the written file.
 */
#include "internetshortcut.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/umb-exportcmd-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_home = templ;
        // The favorites root under XDG_DATA_HOME that defaultRoot reports.
        const std::string favorites = m_home + "/data/umbrane/Favorites";
        fs::create_directories(favorites + "/Tools");
        std::ofstream(favorites + "/Tools/Search & find.url", std::ios::binary)
            << umb::InternetShortcut{"http://find.test/?a=1&b=2", "/", "", 0, 7}.text();
    }
    void TearDown() override { fs::remove_all(m_home); }

    umb::test::ProcessResult run(std::vector<std::string> args)
    {
        args.insert(args.begin(), PAGEWARDEN_PATH);
        return umb::test::runProcess(
            args, 20000, {"HOME=" + m_home, "XDG_DATA_HOME=" + m_home + "/data", "XDG_DOCUMENTS_DIR=" + m_home + "/Docs"});
    }
    static std::string bytes(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_home;
};

TEST_F(ExportCommandTest, WritesTheBookmarkFile)
{
    const std::string file = m_home + "/out/bookmarks.html";
    auto r = run({"--export-favorites", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // The success message goes to stderr with the real path in place of %s; stdout stays empty.
    EXPECT_EQ(r.err, "Your favorites have been successfully exported to " + file + "\n");
    const std::string html = bytes(file);
    EXPECT_NE(html.find("<H3 ADD_DATE="), std::string::npos);
    EXPECT_NE(html.find(">Tools</H3>"), std::string::npos);
    // The & in the address and in the file name comes out as &amp;.
    EXPECT_NE(html.find("<A HREF=\"http://find.test/?a=1&amp;b=2\""), std::string::npos) << html;
    EXPECT_NE(html.find(">Search &amp; find</A>"), std::string::npos) << html;

    // Without a file: the window's target in the documents folder.
    r = run({"--export-favorites"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Same favorites and same file times, so both runs produce the same bytes.
    EXPECT_EQ(bytes(m_home + "/Docs/UMBRANE/MyFavorites.htm"), html);
}

TEST_F(ExportCommandTest, RefusalsWriteNothing)
{
    auto r = run({"--export-favorites=" + m_home + "/list.txt"});
    // A wrong extension is refused by the export with exit 1; two file arguments are a usage error
    // with exit 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("It must be \"*.htm\"."), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(m_home + "/list.txt"));

    r = run({"--export-favorites", "a.htm", "b.htm"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
}

} // namespace
