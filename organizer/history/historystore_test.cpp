/*
 * Tests HistoryStore against real files in a fresh temporary folder: how visits, titles and
 * updates change an entry, expiry and clearing, durability against a killed writer, recovery from
 * four kinds of damage, and a path that cannot be opened. The store path lies in a subfolder that
 * does not exist yet, so each test also exercises folder creation. TearDown removes the whole
 * folder. Damage cases are built by functions that write or corrupt the file before the store
 * under test opens it.
 */
#include "historystore.h"

#include <gtest/gtest.h>

#include <ostream>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/umb-history-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        m_base = templ;
        m_path = m_base + "/History/history.sqlite";
    }
    void TearDown() override { fs::remove_all(m_base); }

    std::vector<std::string> asideFiles() const
    {
        std::vector<std::string> out;
        for (const auto &e : fs::directory_iterator(m_base + "/History")) {
            const std::string name = e.path().filename().string();
            // The moved WAL file shares the prefix, so it is left out to count only moved
            // databases.
            if (name.starts_with("history.sqlite.damaged-") && !name.ends_with("-wal"))
                out.push_back(e.path().string());
        }
        return out;
    }
    static std::string bytes(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_base;
    std::string m_path;
};

TEST_F(HistoryStoreTest, VisitsTitlesAndUpdatesMoveTheEntryOn)
{
    umb::HistoryStore store(m_path);
    ASSERT_TRUE(store.isOpen()) << store.message();
    EXPECT_TRUE(store.message().empty());

    // Trace: a is inserted with no title and last update kNow - 100; setTitle names it; its later
    // visit with an empty title keeps the name and moves the last visit to kNow - 10. b's visit
    // with an older clock keeps its last visit and expiry but takes the new, non-empty title.
    EXPECT_TRUE(store.recordVisit("http://a.test/", "", kNow - 100));
    EXPECT_TRUE(store.setTitle("http://a.test/", "A page"));
    EXPECT_TRUE(store.recordVisit("http://b.test/", "B", kNow - 50));
    EXPECT_TRUE(store.recordVisit("http://a.test/", "", kNow - 10));     // empty title keeps "A page"
    EXPECT_TRUE(store.recordVisit("http://b.test/", "B2", kNow - 5000)); // clock set back: stays at kNow - 50
    EXPECT_TRUE(store.setLastUpdated("http://b.test/", kNow - 7000));

    const auto entries = store.entries(kNow);
    ASSERT_EQ(entries.size(), 2u);
    // Oldest last visit first.
    EXPECT_EQ(entries[0].url, "http://b.test/");
    EXPECT_EQ(entries[0].title, "B2");
    EXPECT_EQ(entries[0].lastVisited, kNow - 50);
    EXPECT_EQ(entries[0].lastUpdated, kNow - 7000);
    EXPECT_EQ(entries[0].expires, kNow - 50 + umb::HistoryStore::kKeepSeconds);
    EXPECT_EQ(entries[1].url, "http://a.test/");
    EXPECT_EQ(entries[1].title, "A page");
    EXPECT_EQ(entries[1].lastVisited, kNow - 10);
    EXPECT_EQ(entries[1].lastUpdated, kNow - 100); // a visit does not claim the page changed
}

TEST_F(HistoryStoreTest, ExpiredEntriesLeaveAndClearEmpties)
{
    umb::HistoryStore store(m_path);
    // A visit one second more than the keep time back expires at kNow - 1, which is not after
    // kNow: it is hidden from entries and removed.
    store.recordVisit("http://old.test/", "old", kNow - umb::HistoryStore::kKeepSeconds - 1);
    store.recordVisit("http://new.test/", "new", kNow);
    ASSERT_EQ(store.entries(kNow).size(), 1u);
    EXPECT_EQ(store.removeExpired(kNow), 1);
    // entries(0) lists every row still in the table, expired or not.
    EXPECT_EQ(store.entries(0).size(), 1u);
    EXPECT_TRUE(store.clear());
    EXPECT_TRUE(store.entries(0).empty());
    // Visits and clearing are written at once: another connection sees them.
    store.recordVisit("http://again.test/", "again", kNow);
    // A second store on the same file, destroyed at the end of the statement, shows that the write
    // was committed.
    EXPECT_EQ(umb::HistoryStore(m_path).entries(kNow).size(), 1u);
}

TEST_F(HistoryStoreTest, AKilledWriterLosesNoVisit)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child records visits without end and writes one byte after each call returns; the parent
    // reads 200 bytes and then kills it with SIGKILL.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        umb::HistoryStore store(m_path);
        for (int i = 0;; ++i) {
            // The distinct exit codes tell a failed visit from a failed pipe write when the parent
            // finds the child ended by itself.
            if (!store.recordVisit("http://site.test/" + std::to_string(i), "page " + std::to_string(i), kNow + i))
                _exit(3);
            // Told only after the call returned: this visit must survive.
            if (write(ready[1], "v", 1) != 1)
                _exit(4);
        }
    }
    close(ready[1]);
    int told = 0;
    char c;
    while (told < 200 && read(ready[0], &c, 1) == 1)
        ++told;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    ASSERT_EQ(told, 200);

    umb::HistoryStore store(m_path);
    EXPECT_TRUE(store.message().empty()) << store.message();
    const auto entries = store.entries(kNow);
    // The child may have committed more visits before the kill, hence at least 200. Ordered by
    // last visit kNow + i, the first 200 are in recording order.
    ASSERT_GE(entries.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(entries[static_cast<size_t>(i)].url, "http://site.test/" + std::to_string(i));
        EXPECT_EQ(entries[static_cast<size_t>(i)].title, "page " + std::to_string(i));
    }
}

struct DamageCase {
    const char *name;
    void (*damage)(const std::string &path);
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class DamagedStoreTest : public HistoryStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts)
{
    fs::create_directories(m_base + "/History");
    GetParam().damage(m_path);
    // The damaged file's bytes before opening, to compare with the copy that was moved aside.
    const std::string before = bytes(m_path);

    umb::HistoryStore store(m_path);
    ASSERT_TRUE(store.isOpen()) << store.message();
    EXPECT_NE(store.message().find("was damaged"), std::string::npos) << store.message();
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(store.message().find(aside[0]), std::string::npos);
    // Kept as it was; opening may have touched the database header only.
    const std::string kept = bytes(aside[0]);
    EXPECT_EQ(kept.size(), before.size());
    // The first 100 bytes are the SQLite database header, which opening may rewrite; the rest must
    // match.
    EXPECT_TRUE(kept.size() < 100 ? kept == before : kept.substr(100) == before.substr(100));

    EXPECT_TRUE(store.entries(0).empty());
    EXPECT_TRUE(store.recordVisit("http://fresh.test/", "fresh", kNow));
    EXPECT_EQ(store.entries(0).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const std::string &path) { std::ofstream(path) << std::string(5000, 'x'); }},
        DamageCase{"TruncatedHeader", [](const std::string &path) { std::ofstream(path) << "SQLite format 3"; }},
        DamageCase{"PagesOverwritten",
                   [](const std::string &path) {
                       {
                           // Scoped so the store is closed, and the WAL written back into the main
                           // file, before the bytes are overwritten.
                           umb::HistoryStore store(path);
                           for (int i = 0; i < 2000; ++i)
                               store.recordVisit("http://p.test/" + std::to_string(i), std::string(100, 't'), kNow + i);
                       }
                       // Past the header and first pages: index and table pages.
                       std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
                       // At SQLite's default 4096-byte page size, this overwrites the fourth to
                       // seventh pages of a file that 2000 rows of 100-byte titles make many pages
                       // long.
                       f.seekp(4096 * 3);
                       const std::string junk(4096 * 4, '\x5A');
                       f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                   }},
        DamageCase{"ForeignTable",
                   [](const std::string &path) {
                       sqlite3 *db = nullptr;
                       sqlite3_open(path.c_str(), &db);
                       // A history table without last_visited makes the store's index creation
                       // fail, which open treats as damage.
                       sqlite3_exec(db, "CREATE TABLE history(id INTEGER, other TEXT)", nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HistoryStoreTest, AStoreThatCannotBeOpenedRefusesQuietly)
{
    // A plain file where the store expects a folder, so the folder cannot be created and the open
    // fails.
    std::ofstream(m_base + "/file") << "x";
    umb::HistoryStore store(m_base + "/file/History/history.sqlite");
    EXPECT_FALSE(store.isOpen());
    EXPECT_NE(store.message().find("cannot be opened"), std::string::npos) << store.message();
    EXPECT_FALSE(store.recordVisit("http://a.test/", "a", kNow));
    EXPECT_TRUE(store.entries(kNow).empty());
    EXPECT_FALSE(store.clear());
}

} // namespace
