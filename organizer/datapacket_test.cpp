/*
 * Tests the base64 helpers, the bitmap check and DataPacket with GoogleTest, mostly through
 * parameterised suites. The PrintTo overloads make a failure show each case's label. The
 * DataPacket tests build packets with addField, insertRow and setValue, or parse literal XML. They
 * then check round trips through toXml and fromXml, field lookup without regard to case, merging
 * of rows saved with RowState, refusal of damaged input with a reason, file errors, row order from
 * orderedBy, and moving and removing rows. Each test builds its own packet, so no test depends on
 * another.
 */
#include "base64.h"
#include "bitmapfile.h"
#include "datapacket.h"
#include "testpackets.h"

#include <gtest/gtest.h>

#include <string>

using umb::DataPacket;
using umb::DataPacketField;
using umb::test::bitmap;

namespace {

struct Base64Case {
    std::string text;
    // A case with nullopt expects decoding to fail; otherwise it expects exactly these bytes.
    std::optional<std::string> bytes; // nullopt: rejected
};

class Base64Decode : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64Decode, DecodesOrRejects)
{
    EXPECT_EQ(umb::base64Decode(GetParam().text), GetParam().bytes);
}

// The accepted cases cover every padding length, a CR LF inside the text, missing padding, and NUL
// and 0xFF bytes. The refused cases cover a character outside the alphabet, a single character,
// data after padding, three padding characters, and padding at the start.
INSTANTIATE_TEST_SUITE_P(Cases, Base64Decode,
                         testing::Values(Base64Case{"", ""}, Base64Case{"Zg==", "f"}, Base64Case{"Zm8=", "fo"},
                                         Base64Case{"Zm9v", "foo"}, Base64Case{"Zm9vYmFy", "foobar"},
                                         Base64Case{"Zm9v\r\nYmE=", "fooba"}, // line breaks of other writers
                                         Base64Case{"Zm8", "fo"},             // padding left off
                                         Base64Case{"AP8A", std::string("\0\xff\0", 3)},
                                         Base64Case{"Zm9v!", std::nullopt}, Base64Case{"Z", std::nullopt},
                                         Base64Case{"Zg==Zg==", std::nullopt}, Base64Case{"Z===", std::nullopt},
                                         Base64Case{"=Zg=", std::nullopt}));

// Lengths 0 to 6 give each remainder modulo 3 twice, and bytes from 0xF0 upward have the high bit
// set. "foob" is one full group plus one byte, so it ends in two '=' characters.
TEST(Base64, EncodingRoundTripsEveryTailLength)
{
    std::string bytes;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(umb::base64Decode(umb::base64Encode(bytes)), bytes) << i;
        bytes += char(0xF0 + i);
    }
    EXPECT_EQ(umb::base64Encode("foob"), "Zm9vYg==");
}

struct BitmapCase {
    const char *what;
    std::string bytes;
    bool bitmap;
};

// Without this overload a failing case would print its raw bytes; this prints only the label.
void PrintTo(const BitmapCase &c, std::ostream *os)
{
    *os << c.what;
}

class BitmapFile : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapFile, TellsBitmapsFromOtherFiles)
{
    EXPECT_EQ(umb::isBitmapFile(GetParam().bytes), GetParam().bitmap) << GetParam().what;
}

// All cases except "PNG file" and "text" are built with the bitmap helper. The labels say what
// each one varies.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFile,
    testing::Values(BitmapCase{"info header", bitmap(), true}, BitmapCase{"v5 header", bitmap(124, 32), true},
                    BitmapCase{"top-down rows", bitmap(40, 8, 1, -1), true},
                    BitmapCase{"PNG file", "\x89PNG\r\n\x1a\n" + std::string(40, '\0'), false},
                    BitmapCase{"text", "hello, this is not a picture at all", false},
                    BitmapCase{"header cut short", bitmap().substr(0, 30), false},
                    BitmapCase{"unknown header size", bitmap(41), false},
                    BitmapCase{"zero width", bitmap(40, 24, 0, 1), false},
                    BitmapCase{"odd depth", bitmap(40, 7), false}));

// Round trip through toXml and fromXml. The packet has a numeric field, a text field with WIDTH
// and an extra attribute, and a blob field with a SUBTYPE.
TEST(DataPacket, WritesWhatItReadsBack)
{
    DataPacket p;
    const size_t no = p.addField({"No", "i4", "", 0, {}});
    const size_t text = p.addField({"Address", "string.uni", "", 2048, {{"REQUIRED", "true"}}});
    const size_t blob = p.addField({"Up", "bin.hex", "Graphics", 1, {}});
    // insertRow(1) on a one-row packet appends, which gives rows 0 and 1.
    p.insertRow(0);
    p.insertRow(1);
    // Quotes, '<', '&', CR LF, a tab and UTF-8 letters all have to survive being an attribute
    // value.
    const std::string awkward = "a \"quoted\" <b> & 'c'\r\nline two\ttab, \xC3\xA4\xE2\x82\xAC";
    // The blob bytes include NUL, 0xFF and line breaks, which only base64 carries through an
    // attribute.
    const std::string binary("BM\0\x01\xff\n\r =", 10);
    p.setValue(0, no, "7");
    p.setValue(0, text, awkward);
    p.setValue(0, blob, binary);
    p.setValue(1, no, "8"); // Address and Up stay null

    std::string error;
    const std::optional<DataPacket> back = DataPacket::fromXml(p.toXml(), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->fields().size(), 3u);
    EXPECT_EQ(back->fields()[1].width, 2048);
    EXPECT_EQ(back->fields()[1].otherAttributes, p.fields()[1].otherAttributes);
    EXPECT_EQ(back->fields()[2].subtype, "Graphics");
    ASSERT_EQ(back->rowCount(), 2u);
    EXPECT_EQ(back->value(0, text), awkward);
    EXPECT_EQ(back->value(0, blob), binary);
    EXPECT_EQ(back->value(1, no), "8");
    // A null written as no attribute must read back as null, not as an empty string.
    EXPECT_FALSE(back->value(1, text));
    EXPECT_FALSE(back->value(1, blob));
}

TEST(DataPacket, FindsFieldsWithoutRegardToCase)
{
    std::string error;
    const auto p = DataPacket::fromXml(R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>
        <FIELD attrname="Address" fieldtype="string" WIDTH="255"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>)",
                                       &error);
    ASSERT_TRUE(p) << error;
    // "ADDRESS" matches "Address", but "Addresses" does not, since matching ignores only case and
    // never accepts a prefix.
    EXPECT_EQ(p->fieldIndex("ADDRESS"), 0u);
    EXPECT_FALSE(p->fieldIndex("Addresses"));
}

// Rows saved with unapplied edits: the dataset shows inserted and modified
// rows; a modified row keeps the values it did not change.
TEST(DataPacket, ReadsRowsAsTheDatasetShowedThem)
{
    std::string error;
    // The rows carry states 0, 1, 8, 2 and 4. The states 1 and 2 rows are dropped, and the state-8
    // row fills its missing Name from the state-1 row before it. That leaves three rows: "kept",
    // (3, "before") and "inserted".
    const auto p = DataPacket::fromXml(R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>
        <FIELD attrname="No" fieldtype="i4"/><FIELD attrname="Name" fieldtype="string" WIDTH="20"/>
        </FIELDS><PARAMS CHANGE_LOG="1 0 4 2 0 4 3 2 8 4 0 2"/></METADATA><ROWDATA>
        <ROW No="1" Name="kept"/>
        <ROW RowState="1" No="2" Name="before"/>
        <ROW RowState="8" No="3"/>
        <ROW RowState="2" No="4" Name="deleted"/>
        <ROW RowState="4" No="5" Name="inserted"/>
        </ROWDATA></DATAPACKET>)",
                                       &error);
    ASSERT_TRUE(p) << error;
    ASSERT_EQ(p->rowCount(), 3u);
    EXPECT_EQ(p->value(0, 1), "kept");
    EXPECT_EQ(p->value(1, 0), "3");
    EXPECT_EQ(p->value(1, 1), "before");
    EXPECT_EQ(p->value(2, 1), "inserted");
    // CHANGE_LOG was left out of the stored PARAMS on reading, so writing leaves no trace of it.
    EXPECT_EQ(p->toXml().find("CHANGE_LOG"), std::string::npos);
}

struct DamageCase {
    const char *what;
    std::string xml;
    std::string errorPart;
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.what;
}

class DamagedPacket : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPacket, IsRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(DataPacket::fromXml(GetParam().xml, &error)) << GetParam().what;
    // Only a characteristic part of each message is checked, so the rest of the wording can
    // change.
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << GetParam().what << ": " << error;
}

// Declares a numeric field and a blob field, so the blob case has a value that has to be base64.
const std::string kFields = R"(<METADATA><FIELDS><FIELD attrname="No" fieldtype="i4"/>)"
                            R"(<FIELD attrname="Up" fieldtype="bin.hex" SUBTYPE="Graphics"/></FIELDS></METADATA>)";

// Empty input fails in the parser, so it gets the same "damaged" message as truncated XML. "1st
// value" begins with a digit. "NO" repeats "No" apart from case. '*' is not base64, and the row is
// named counting from one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPacket,
    testing::Values(
        DamageCase{"truncated", "<DATAPACKET Version=\"2.0\">" + kFields + "<ROWDATA><ROW No=\"1\"/><RO", "damaged"},
        DamageCase{"empty file", "", "damaged"},
        DamageCase{"other document", "<html><body/></html>", "<html>"},
        DamageCase{"no fields", "<DATAPACKET><ROWDATA/></DATAPACKET>", "FIELDS"},
        DamageCase{"nameless field", "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
                   "no name"},
        DamageCase{"field name no attribute can have",
                   "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"1st value\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
                   "1st value"},
        DamageCase{"field twice",
                   "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"No\" fieldtype=\"i4\"/>"
                   "<FIELD attrname=\"NO\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
                   "twice"},
        DamageCase{"blob not base64", "<DATAPACKET>" + kFields + "<ROWDATA><ROW No=\"1\" Up=\"Qk0*\"/></ROWDATA></DATAPACKET>",
                   "\"Up\" in row 1"}));

TEST(DataPacket, MissingFileSaysWhy)
{
    std::string error;
    EXPECT_FALSE(DataPacket::fromFile("/nonexistent/WebPages.XML", &error));
    EXPECT_NE(error.find("/nonexistent/WebPages.XML"), std::string::npos) << error;
    // The reason comes from strerror, so this check expects the system's English message.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // TempDir is a folder, so it is refused before any attempt to open it.
    EXPECT_FALSE(DataPacket::fromFile(testing::TempDir(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

struct OrderCase {
    const char *what;
    std::string type;
    std::vector<std::optional<std::string>> keys;
    std::vector<size_t> order;
};

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.what;
}

class RowOrder : public testing::TestWithParam<OrderCase> {};

// Each row is appended and then given its key. A nullopt key leaves the value null.
TEST_P(RowOrder, FollowsTheIndex)
{
    DataPacket p;
    p.addField({"No", GetParam().type, "", 0, {}});
    for (size_t i = 0; i < GetParam().keys.size(); ++i) {
        p.insertRow(i);
        p.setValue(i, 0, GetParam().keys[i]);
    }
    EXPECT_EQ(p.orderedBy(0), GetParam().order) << GetParam().what;
}

// "10", "2", "1", "-3" as numbers give -3, 1, 2, 10, which is rows 3, 2, 1, 0. As text, "1" < "10"
// < "2". The ASCII case keeps "b" before "B" in file order. The "É" case works only where the
// C.UTF-8 locale exists: "É" folds to "é", so "éa" comes before "éb", and "z" sorts below both by
// code point. "x" is no number, so it sorts first, like a null.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowOrder,
    testing::Values(OrderCase{"numbers as numbers", "i4", {"10", "2", "1", "-3"}, {3, 2, 1, 0}},
                    OrderCase{"floats", "r8", {"2.5", "10", "2.25"}, {2, 0, 1}},
                    OrderCase{"numbers in a text field as text", "string", {"10", "2", "1"}, {2, 0, 1}},
                    OrderCase{"text without regard to case", "string.uni", {"b", "C", "a", "B"}, {2, 0, 3, 1}},
                    OrderCase{"letters beyond ASCII too", "string.uni", {"\xC3\x89" "b", "\xC3\xA9" "a", "z"}, {2, 1, 0}},
                    OrderCase{"nulls first, ties in file order", "i4", {"1", std::nullopt, "1", "0"}, {1, 3, 0, 2}},
                    OrderCase{"a damaged number sorts with the nulls", "i4", {"2", "x", "1"}, {1, 2, 0}}));

TEST(DataPacket, RowsMoveAndGo)
{
    DataPacket p;
    p.addField({"No", "i4", "", 0, {}});
    for (size_t i = 0; i < 4; ++i) {
        // insertRow with the current row count appends, so row i exists before setValue touches
        // it.
        p.insertRow(i);
        p.setValue(i, 0, std::to_string(i));
    }
    p.moveRow(0, 3); // 1 2 3 0
    p.removeRow(1);  // 1 3 0
    p.insertRow(0);  // null 1 3 0
    ASSERT_EQ(p.rowCount(), 4u);
    EXPECT_FALSE(p.value(0, 0));
    EXPECT_EQ(p.value(1, 0), "1");
    EXPECT_EQ(p.value(2, 0), "3");
    EXPECT_EQ(p.value(3, 0), "0");
}

} // namespace
