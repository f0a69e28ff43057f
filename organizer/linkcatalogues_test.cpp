/*
 * Builds catalogue packets as XML in memory, with test bitmaps whose contents depend on a letter,
 * writes them to a temporary folder and loads them. The tests cover ordering by "No", repetition
 * of the last row, empty and broken catalogues, a picture that is not a bitmap, one broken file
 * among three, and the catalogues delivered with the organizer.
 */
#include "linkcatalogues.h"
#include "testpackets.h"

#include <gtest/gtest.h>

#include <algorithm>

using umb::LinkButton;
using umb::LinkCatalogue;
using umb::test::bitmap;

namespace {

// One catalogue row: "No" and the texts; the pictures are bitmaps whose
// pixels carry the row's letter, so a test can tell which row a button took.
struct Row {
    Row(std::string no, std::string address, char picture = 'a', std::string hot = {})
        : no(std::move(no)), address(std::move(address)), picture(picture), hot(std::move(hot))
    {
    }
    std::string no;
    std::string address;
    char picture = 'a';
    // Empty means the row's own bitmap is used for "Hot" too.
    std::string hot; // bytes of the "Hot" picture when not the row's bitmap
};

std::string upOf(char picture)
{
    return bitmap(40, 24, 1, 1, picture);
}

// A catalogue packet as the buttons editor or a hand would write it.
std::string catalogue(const std::vector<Row> &rows, const std::string &noType = "i4",
                      const std::vector<std::string> &leaveOut = {})
{
    // True for a field not named in leaveOut; the omitted fields are still written in each row,
    // only their declarations are missing.
    auto declared = [&leaveOut](const std::string &f) {
        return std::find(leaveOut.begin(), leaveOut.end(), f) == leaveOut.end();
    };
    std::string xml = R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)";
    // "No" is always declared, with the given type, so the ordering cases can make it an integer
    // or a string.
    xml += R"(<FIELD attrname="No" fieldtype=")" + noType + R"(" WIDTH="10"/>)";
    for (const char *f : {"Up", "Hot", "Down"}) {
        if (declared(f))
            xml += std::string(R"(<FIELD attrname=")") + f + R"(" fieldtype="bin.hex" SUBTYPE="Graphics"/>)";
    }
    for (const char *f : {"Address", "Hint", "Name"}) {
        if (declared(f))
            xml += std::string(R"(<FIELD attrname=")") + f + R"(" fieldtype="string" WIDTH="255"/>)";
    }
    xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const Row &r : rows) {
        const std::string up = umb::base64Encode(upOf(r.picture));
        // Up and Down always hold the row's bitmap; Hot uses r.hot's bytes when they are given.
        const std::string hot = r.hot.empty() ? up : umb::base64Encode(r.hot);
        xml += "<ROW No=\"" + r.no + "\" Up=\"" + up + "\" Hot=\"" + hot + "\" Down=\"" + up + "\" Address=\""
               + r.address + "\" Hint=\"hint " + r.address + "\" Name=\"name " + r.address + "\"/>";
    }
    return xml + "</ROWDATA></DATAPACKET>";
}

std::vector<std::string> addresses(const std::vector<LinkButton> &buttons)
{
    std::vector<std::string> out;
    for (const LinkButton &b : buttons)
        out.push_back(b.address);
    return out;
}

class LinkCatalogueTest : public testing::Test {
protected:
    std::vector<std::string> load(const std::string &xml, LinkCatalogue which = LinkCatalogue::WebPages)
    {
        const std::string path = folder + "Catalogue.XML";
        umb::test::writeFile(path, xml);
        // Pre-filled with "old" and "x", one per button the catalogue has, so the tests can see
        // that the loader replaced or cleared each one.
        buttons.assign(umb::linkCatalogueInfo(which).buttons, LinkButton{"old", "old", "old", "x", "x", "x"});
        return umb::loadLinkCatalogue(path, which, buttons);
    }

    std::string folder = umb::test::makeTempFolder();
    std::vector<LinkButton> buttons;
};

struct OrderCase {
    const char *what;
    std::string noType;
    std::vector<std::string> nos;
    std::vector<std::string> expected; // addresses of MB1, MB2
};

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.what;
}

class CatalogueOrder : public LinkCatalogueTest, public testing::WithParamInterface<OrderCase> {};

// WebMail has two buttons, so each case expects the two first rows in "No" order.
TEST_P(CatalogueOrder, ButtonsTakeRowsInNoOrder)
{
    std::vector<Row> rows;
    for (const std::string &no : GetParam().nos)
        rows.push_back({no, "addr" + no});
    EXPECT_TRUE(load(catalogue(rows, GetParam().noType), LinkCatalogue::WebMail).empty());
    EXPECT_EQ(addresses(buttons), GetParam().expected) << GetParam().what;
}

// Numeric: 10, 9, 2 give 2 and 9. Text ignores case: b, C, A give A then b. Text digits compare as
// text: "10" comes before "9".
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueOrder,
                         testing::Values(OrderCase{"numeric No", "i4", {"10", "9", "2"}, {"addr2", "addr9"}},
                                         OrderCase{"text No, case ignored", "string", {"b", "C", "A"}, {"addrA", "addrb"}},
                                         OrderCase{"text No of digits", "string", {"9", "10"}, {"addr10", "addr9"}}));

TEST_F(LinkCatalogueTest, ThreeRowsFillTwelveButtonsWithTheLastRowRepeated)
{
    // Rows are given as 3, 1, 2: button 0 takes row 1, button 1 row 2, and buttons 2 to 11 all
    // take row 3.
    EXPECT_TRUE(load(catalogue({{"3", "https://c.example/", 'c'}, {"1", "https://a.example/", 'a'},
                                {"2", "https://b.example/", 'b'}}))
                    .empty());
    ASSERT_EQ(buttons.size(), 12u);
    EXPECT_EQ(buttons[0].address, "https://a.example/");
    EXPECT_EQ(buttons[0].hint, "hint https://a.example/");
    EXPECT_EQ(buttons[0].name, "name https://a.example/");
    EXPECT_EQ(buttons[0].up, upOf('a'));
    for (size_t n = 2; n < 12; ++n) {
        EXPECT_EQ(buttons[n].address, "https://c.example/") << n;
        EXPECT_EQ(buttons[n].down, upOf('c')) << n;
    }
}

TEST_F(LinkCatalogueTest, EmptyCatalogueGivesEmptyButtons)
{
    // A packet with fields but no rows still gives no problem and clears the pre-filled buttons.
    EXPECT_TRUE(load(catalogue({})).empty());
    for (const LinkButton &b : buttons) {
        EXPECT_TRUE(b.address.empty() && b.hint.empty() && b.name.empty());
        EXPECT_TRUE(b.up.empty() && b.hot.empty() && b.down.empty());
    }
}

struct BrokenCase {
    const char *what;
    LinkCatalogue which;
    std::string xml;
    std::string errorPart;
};

void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.what;
}

class BrokenCatalogue : public LinkCatalogueTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenCatalogue, LeavesItsButtonsEmptyAndSaysWhy)
{
    // Each broken case gives one problem naming the file and the missing or damaged part, and
    // leaves every button cleared.
    const std::vector<std::string> errors = load(GetParam().xml, GetParam().which);
    ASSERT_EQ(errors.size(), 1u) << GetParam().what;
    EXPECT_NE(errors[0].find(GetParam().errorPart), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Catalogue.XML"), std::string::npos) << errors[0];
    for (const LinkButton &b : buttons)
        EXPECT_TRUE(b.address.empty() && b.name.empty() && b.up.empty()) << GetParam().what;
}

const std::vector<Row> kTwoRows = {{"1", "https://a.example/"}, {"2", "https://b.example/"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    testing::Values(
        BrokenCase{"no Hint", LinkCatalogue::WebPages, catalogue(kTwoRows, "i4", {"Hint"}), "\"Hint\""},
        // Read in their own orders: pages take Address before Name, applications Name first.
        BrokenCase{"pages without Name and Address", LinkCatalogue::WebPages,
                   catalogue(kTwoRows, "i4", {"Name", "Address"}), "\"Address\""},
        BrokenCase{"applications without Name and Address", LinkCatalogue::Apps,
                   catalogue(kTwoRows, "i4", {"Name", "Address"}), "\"Name\""},
        BrokenCase{"no pictures", LinkCatalogue::WebMail, catalogue(kTwoRows, "i4", {"Down"}), "\"Down\""},
        BrokenCase{"no No", LinkCatalogue::WebPages,
                   "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Address\" fieldtype=\"string\"/></FIELDS>"
                   "</METADATA><ROWDATA/></DATAPACKET>",
                   "\"No\""},
        BrokenCase{"truncated XML", LinkCatalogue::WebPages, catalogue(kTwoRows).substr(0, 700), "damaged"}));

TEST_F(LinkCatalogueTest, MissingFileIsReported)
{
    // No file of that name is written in the fresh folder, so the read fails before any field is
    // looked up.
    std::vector<LinkButton> b(2);
    const std::vector<std::string> errors = umb::loadLinkCatalogue(folder + "WebMail.XML", LinkCatalogue::WebMail, b);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WebMail.XML"), std::string::npos) << errors[0];
}

TEST_F(LinkCatalogueTest, BlobThatIsNoPictureLeavesOnlyThatPictureEmpty)
{
    // Only the Hot blob is not a bitmap; the single row fills both WebMail buttons, Up and the
    // address are kept, and Hot stays empty on both.
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
    const std::vector<std::string> errors = load(catalogue({{"1", "https://a.example/", 'a', png}}), LinkCatalogue::WebMail);
    ASSERT_EQ(errors.size(), 1u) << "once for the row, not again for the repeated button";
    EXPECT_NE(errors[0].find("\"Hot\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("No 1"), std::string::npos) << errors[0];
    for (const LinkButton &b : buttons) {
        EXPECT_TRUE(b.hot.empty());
        EXPECT_EQ(b.up, upOf('a'));
        EXPECT_EQ(b.address, "https://a.example/");
    }
}

TEST_F(LinkCatalogueTest, OneBrokenCatalogueDoesNotStopTheOthers)
{
    // WebMail is cut off inside its metadata; the other two are whole, so only WebMail's buttons
    // stay empty.
    umb::test::writeFile(folder + "WebPages.XML", catalogue({{"1", "https://a.example/"}}));
    umb::test::writeFile(folder + "WebMail.XML", "<DATAPACKET><METADATA>");
    umb::test::writeFile(folder + "UmbApp.XML", catalogue({{"1", "routelark"}, {"2", "flowmere"}}));
    const umb::LinkCatalogues c = umb::loadLinkCatalogues(folder);
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_NE(c.errors[0].find("WebMail.XML"), std::string::npos) << c.errors[0];
    // The single page row repeats up to button 11, and application button 4 repeats the second
    // row, "flowmere".
    EXPECT_EQ(c.pages[11].address, "https://a.example/");
    EXPECT_TRUE(c.mail[0].address.empty());
    EXPECT_EQ(c.apps[0].name, "name routelark");
    EXPECT_EQ(c.apps[4].address, "flowmere");
}

} // namespace

namespace {

// The catalogues delivered with the organizer, as the build tree holds them
// beside the programs.
TEST(DeliveredCatalogues, LoadCompleteWithPicturesAndRealAddresses)
{
    const umb::LinkCatalogues c = umb::loadLinkCatalogues(umb::deliveredCatalogueFolder());
    // front() is evaluated only when the assertion fails, when errors is non-empty.
    ASSERT_TRUE(c.errors.empty()) << c.errors.front();
    std::vector<std::string> seen;
    auto check = [&seen](const LinkButton &b) {
        EXPECT_FALSE(b.hint.empty() || b.name.empty()) << b.address;
        EXPECT_FALSE(b.up.empty() || b.hot.empty() || b.down.empty()) << b.address;
        // Each button's picture under the mouse differs from its normal one.
        EXPECT_NE(b.up, b.hot) << b.address;
        // No address appears twice over all 19 buttons, so no catalogue relies on its last row
        // repeating.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), b.address), seen.end()) << "twice: " << b.address;
        seen.push_back(b.address);
    };
    for (const LinkButton &b : c.pages) {
        check(b);
        EXPECT_EQ(b.address.rfind("https://", 0), 0u) << b.address;
    }
    for (const LinkButton &b : c.mail) {
        check(b);
        EXPECT_EQ(b.address.rfind("https://", 0), 0u) << b.address;
    }
    // Program names the organizer starts from its own folder.
    const std::vector<std::string> suite = {"routelark", "flowmere", "tagsifter", "umbbuttons", "UmbReport"};
    for (size_t i = 0; i < c.apps.size(); ++i) {
        check(c.apps[i]);
        EXPECT_EQ(c.apps[i].address, suite[i]);
    }
}

} // namespace
