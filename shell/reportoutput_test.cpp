/*
 * Checks both ReportOutput modes against real files: plain text to a temporary FILE, and RTF to a
 * fresh temporary directory that is removed after each test. A further check covers the error line
 * when the RTF cannot be written.
 */
#include "reportoutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace umb {
namespace {

namespace fs = std::filesystem;

class ReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "umb_report_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so tmpl holds the created directory's name.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string read(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder;
};

TEST_F(ReportOutputTest, PrintsPlainTextWithoutStyles)
{
    std::FILE *out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        ReportOutput output("prog", "", {}, out);
        EXPECT_FALSE(output.toRtf());
        // Accepted but dropped: the plain sink ignores styles.
        output.sink().setBold(true);
        output.sink().addLine("Title");
        output.sink().appendPiece("open line");
        // Two lines: "Title" is closed, and "open line" is still open but counted.
        EXPECT_EQ(output.lineCount(), 2u);
        EXPECT_TRUE(output.finish());
        // finish() closes the open line, so the count stays at 2.
        EXPECT_EQ(output.lineCount(), 2u);
    }
    std::rewind(out);
    char buf[64] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    // The closing "\n" comes from finish(), and no trace of bold appears.
    EXPECT_EQ(std::string(buf, n), "Title\nopen line\n");
}

TEST_F(ReportOutputTest, WritesRtfInTheReportsStyle)
{
    const fs::path file = folder / "report.rtf";
    TextStyle style;
    style.color = {108, 106, 96};
    ReportOutput output("prog", file.string(), style);
    EXPECT_TRUE(output.toRtf());
    output.sink().addLine("Line");
    EXPECT_EQ(output.lineCount(), 1u);
    // The file must not exist until finish() runs.
    EXPECT_FALSE(fs::exists(file)) << "written before the report is complete";
    ASSERT_TRUE(output.finish());
    const std::string rtf = read(file);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // The initial style alone brings its colour into the RTF colour table.
    EXPECT_NE(rtf.find("\\red108\\green106\\blue96"), std::string::npos);
    EXPECT_NE(rtf.find("Line"), std::string::npos);
}

TEST_F(ReportOutputTest, NamesTheFileItCouldNotWrite)
{
    // A missing parent directory makes the write fail.
    const std::string file = (folder / "missing" / "report.rtf").string();
    ReportOutput output("prog", file);
    output.sink().addLine("Line");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(output.finish());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Only the "prog: FILE: " prefix is checked, since the reason text comes from the system.
    EXPECT_EQ(err.rfind("prog: " + file + ": ", 0), 0u) << err;
}

} // namespace
} // namespace umb
