/*
 * Runs the umbbuttons program as a child process with --list and checks its exit code, standard
 * output and error text against catalogues written to a temporary folder. The first test writes a
 * catalogue with rows out of order and pictures of differing kinds; the second gives a truncated
 * file and then no file at all.
 */
#include "base64.h"
#include "process.h"
#include "testpackets.h"

#include <gtest/gtest.h>

namespace {

using umb::test::runProcess;

// umbbuttons --list prints a catalogue's rows in button order, tab-separated,
// with the size of each picture or what is wrong with it.
TEST(UmbButtonsList, PrintsRowsInButtonOrder)
{
    const std::string folder = umb::test::makeTempFolder();
    // Bytes that are not a bitmap, which --list reports as "not a bitmap" instead of a size.
    const std::string png = umb::base64Encode("\x89PNG\r\n\x1a\n" + std::string(40, '\0'));
    const std::string bmp = umb::base64Encode(umb::test::bitmap(40, 24, 58, 44));
    // Rows stored as 10 then 9 must print as 9 then 10; the metadata declares no Hint or Down
    // field, and row 9 has no Name.
    umb::test::writeFile(folder + "WebMail.XML",
                         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"No\" fieldtype=\"i4\"/>"
                         "<FIELD attrname=\"Up\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
                         "<FIELD attrname=\"Hot\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
                         "<FIELD attrname=\"Address\" fieldtype=\"string\" WIDTH=\"99\"/>"
                         "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"99\"/></FIELDS></METADATA><ROWDATA>"
                         "<ROW No=\"10\" Up=\"" + png + "\" Address=\"https://b.example/\" Name=\"B &amp; b\"/>"
                         "<ROW No=\"9\" Up=\"" + bmp + "\" Hot=\"" + bmp + "\" Address=\"https://a.example/\"/>"
                         "</ROWDATA></DATAPACKET>");
    const auto r = runProcess({UMBBUTTONS_BIN, "--list", folder + "WebMail.XML"}, 10000);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // No Hint or Down field: "-"; an absent picture: "-"; an empty name: nothing.
    EXPECT_EQ(r.out, "No\tName\tHint\tAddress\tUp\tHot\tDown\n"
                     "9\t\t-\thttps://a.example/\t58x44\t58x44\t-\n"
                     "10\tB & b\t-\thttps://b.example/\tnot a bitmap\t-\t-\n");
}

TEST(UmbButtonsList, RefusesWhatItCannotRead)
{
    const std::string folder = umb::test::makeTempFolder();
    umb::test::writeFile(folder + "cut.XML", "<DATAPACKET><METADATA><FIELDS>");
    auto r = runProcess({UMBBUTTONS_BIN, "--list", folder + "cut.XML"}, 10000);
    // Exit code 1 means a file it cannot read; 2, at the end, means a call without a file.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    r = runProcess({UMBBUTTONS_BIN, "--list"}, 10000);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--list"), std::string::npos) << r.err;
}

} // namespace
