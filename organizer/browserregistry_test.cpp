/*
 * Tests for BrowserRegistry in two parts: a table for the start-page rule and file tests. The file
 * tests write into a fresh temporary directory for every test and read the results back through
 * new instances. Reading through new instances proves that state is on disk rather than in memory.
 */
#include "browserregistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using umb::BrowserRegistry;

namespace {

struct StartCase {
    bool lastVisitedSwitch;
    const char *page;
    bool opens;
};

class StartPage : public testing::TestWithParam<StartCase> {};

TEST_P(StartPage, LastVisitedPageOpensOnlyWhenUsable)
{
    EXPECT_EQ(BrowserRegistry::opensLastVisitedPage(GetParam().lastVisitedSwitch, GetParam().page),
              GetParam().opens)
        << GetParam().page;
}

INSTANTIATE_TEST_SUITE_P(Cases, StartPage,
                         testing::Values(StartCase{true, "https://example.org/", true},
                                         StartCase{true, "http://127.0.0.1:8080/a", true},
                                         StartCase{false, "https://example.org/", false},
                                         StartCase{true, "", false},
                                         StartCase{true, "/home/me/page.html", false}, // no "http"
                                         StartCase{true, "http://intranet", false})); // no '.'

class BrowserRegistryFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/browserstate-XXXXXX";
        // mkdtemp rewrites the X's in place and returns the pattern, which is copied into m_dir
        // before the local array goes away.
        m_dir = ::mkdtemp(pattern);
    }
    // Removes the whole directory with the INI file in it.
    void TearDown() override { fs::remove_all(m_dir); }
    std::string file() const { return m_dir + "/BrowserState.ini"; }

    std::string m_dir;
};

TEST_F(BrowserRegistryFile, KeepsPagesAndTypedAddressesUntilCleared)
{
    BrowserRegistry r(file());
    EXPECT_EQ(r.lastVisitedPage(), "");
    EXPECT_EQ(r.homePage(), "");
    ASSERT_TRUE(r.setLastVisitedPage("http://example.org/last"));
    ASSERT_TRUE(r.setHomePage("file:///start.html"));
    ASSERT_TRUE(r.addTypedUrl("a.example"));
    ASSERT_TRUE(r.addTypedUrl("b.example"));
    ASSERT_TRUE(r.addTypedUrl("a.example")); // moves to the front, not twice

    // A second instance on the same file must see everything, since nothing is kept in memory
    // between calls.
    BrowserRegistry again(file());
    EXPECT_EQ(again.lastVisitedPage(), "http://example.org/last");
    EXPECT_EQ(again.homePage(), "file:///start.html");
    EXPECT_EQ(again.typedUrls(), (std::vector<std::string>{"a.example", "b.example"}));

    ASSERT_TRUE(again.clearTypedUrls());
    EXPECT_TRUE(BrowserRegistry(file()).typedUrls().empty());
    // Clearing typed addresses leaves the WebPages keys alone.
    EXPECT_EQ(BrowserRegistry(file()).lastVisitedPage(), "http://example.org/last");
}

TEST_F(BrowserRegistryFile, TypedAddressesKeepOnlyTheNewest)
{
    BrowserRegistry r(file());
    // Adding 30 addresses drops the 5 oldest, so site29 comes first and site5 last, with site0 to
    // site4 gone.
    for (size_t i = 0; i < BrowserRegistry::maxTypedUrls + 5; ++i)
        ASSERT_TRUE(r.addTypedUrl("site" + std::to_string(i) + ".example"));
    const auto urls = r.typedUrls();
    ASSERT_EQ(urls.size(), BrowserRegistry::maxTypedUrls);
    EXPECT_EQ(urls.front(), "site29.example");
    EXPECT_EQ(urls.back(), "site5.example");
}

} // namespace
