/*
 * Runs the built program in a shell whose PATH puts first an xdg-open script that writes its
 * arguments to a file and exits with FAKE_STATUS (0 by default). Each test then checks the exit
 * code and what would have been opened. Each test gets a fresh temporary folder, which is removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs UmbReport with a stand-in xdg-open that records what it was given.
class UmbReportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "umbreport-XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl then holds the name of the created folder.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "docs" / "Vantrel" / "Temp");
        std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\necho \"$@\" > '" << (dir / "opened").string()
                                                << "'\nexit ${FAKE_STATUS:-0}\n";
        fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string &args, const std::string &env = "")
    {
        // No desktop: the failure goes to stderr only, no box waits for a click.
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY PATH='" + (dir / "bin").string() + ":/usr/bin:/bin' XDG_DOCUMENTS_DIR='" +
                                (dir / "docs").string() + "' " + env + " '" + UMBREPORT_PATH + "' " + args +
                                " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // A run ended by a signal counts as -1, a value none of the tests accept.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string opened()
    {
        // Without the file, as when the opener never ran, this returns an empty string.
        std::ifstream in(dir / "opened");
        std::string line;
        std::getline(in, line);
        return line;
    }
    fs::path dir;
};

TEST_F(UmbReportRun, OpensTheSuiteReportByDefault)
{
    const fs::path report = dir / "docs" / "Vantrel" / "Temp" / "UmbReport.rtf";
    std::ofstream(report) << "{\\rtf1 x}";
    EXPECT_EQ(run(""), 0);
    EXPECT_EQ(opened(), report.string());
}

TEST_F(UmbReportRun, OpensAGivenFile)
{
    std::ofstream(dir / "other.rtf") << "{\\rtf1 y}";
    EXPECT_EQ(run("'" + (dir / "other.rtf").string() + "'"), 0);
    EXPECT_EQ(opened(), (dir / "other.rtf").string());
}

TEST_F(UmbReportRun, FailuresExitNonZero)
{
    // With no report, the stat check fails before anything is spawned, so the script leaves no
    // file.
    EXPECT_NE(run(""), 0) << "no report yet";
    EXPECT_FALSE(fs::exists(dir / "opened"));
    std::ofstream(dir / "docs" / "Vantrel" / "Temp" / "UmbReport.rtf") << "{\\rtf1 x}";
    EXPECT_NE(run("", "FAKE_STATUS=3"), 0) << "the opener failed";
    // Unquoted, a and b arrive as two arguments, which the program refuses with its usage text.
    EXPECT_NE(run("a b"), 0) << "too many arguments";
}

} // namespace
