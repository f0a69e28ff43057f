/*
 * Keeps the URL history in an SQLite file and reuses one set of prepared statements for every
 * call. The constructor opens the file, creating the folder and the schema. If opening reports
 * damage, it moves the file aside and opens once more. If that fails too, m_db is left null, which
 * every public method checks first. Each write runs through finish, which steps, resets, and
 * replaces the file when it turns out damaged; recordVisit retries once into the fresh file.
 * m_message gathers what the user should be told.
 */
#include "historystore.h"

#include "shellfolders.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

namespace umb {

namespace {

// NORMAL synchronous mode is paired with the WAL journal set in open. The index on last_visited
// serves the select's ordering, and a new row counts one visit.
constexpr const char *kSchema =
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS history("
    " url TEXT PRIMARY KEY NOT NULL,"
    " title TEXT NOT NULL DEFAULT '',"
    " last_visited INTEGER NOT NULL,"
    " last_updated INTEGER NOT NULL,"
    " expires INTEGER NOT NULL,"
    " visits INTEGER NOT NULL DEFAULT 1);"
    "CREATE INDEX IF NOT EXISTS history_by_visit ON history(last_visited);";

// Later visits move the entry on; a visit with an older clock time (the
// clock was set back) does not move it back.
constexpr const char *kVisit =
    "INSERT INTO history(url, title, last_visited, last_updated, expires) VALUES(?1, ?2, ?3, ?3, ?4) "
    "ON CONFLICT(url) DO UPDATE SET"
    " title = CASE WHEN excluded.title <> '' THEN excluded.title ELSE history.title END,"
    " last_visited = max(history.last_visited, excluded.last_visited),"
    " expires = max(history.expires, excluded.expires),"
    " visits = history.visits + 1";

// The stamp has one-second resolution, so moveAside adds a counter when that name is already
// taken.
std::string localStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool exists(const std::string &path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// A NULL column gives a null pointer and an empty view. The byte count is read after the text, so
// the length matches the UTF-8 text returned.
std::string_view text(sqlite3_stmt *s, int column)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string_view();
}

} // namespace

std::string HistoryStore::defaultPath()
{
    // Empty when the folder lookup yields an empty string; the constructor then refuses to open.
    const std::string folder = specialFolderPath(FolderHistory);
    return folder.empty() ? std::string() : folder + "/history.sqlite";
}

HistoryStore::HistoryStore(std::string path)
    : m_path(std::move(path))
{
    // With no path there is no database at all: m_db stays null and every call does nothing.
    if (m_path.empty()) {
        m_message = "The history cannot be kept: there is no data folder.";
        return;
    }
    const Setup setup = open();
    // Damage is given one second chance on a fresh file; any failure there closes the store and
    // leaves the message set by open or moveAside.
    if (setup == Setup::Damaged) {
        moveAside();
        if (open() != Setup::Ready)
            close();
    } else if (setup == Setup::Failed) {
        close();
    }
    // Run on every start, so expired rows go even if nobody asks; with no database it returns 0.
    removeExpired(static_cast<std::int64_t>(std::time(nullptr)));
}

HistoryStore::~HistoryStore()
{
    close();
}

std::string HistoryStore::takeMessage()
{
    // Returns the message and leaves it empty, so the same notice is shown once.
    return std::exchange(m_message, {});
}

std::string HistoryStore::lastError() const
{
    // sqlite3_open_v2 hands back a handle even on failure unless memory ran out, hence this text
    // when m_db is null.
    return m_db ? sqlite3_errmsg(m_db) : "out of memory";
}

bool HistoryStore::damaged(int code)
{
    // Extended result codes are switched on in open, so the low byte is masked to compare primary
    // codes.
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

HistoryStore::Setup HistoryStore::open()
{
    const std::string folder = std::filesystem::path(m_path).parent_path().string();
    // The parent folder is created when missing; if that fails, the open below reports it.
    if (!folder.empty() && !isFolder(folder))
        createFolderPath(folder);

    const auto failed = [&](const std::string &why) {
        m_message = "The history file " + m_path + " cannot be opened: " + why;
        return Setup::Failed;
    };
    // On failure m_db may still hold a handle; the caller's close releases it.
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return failed(lastError());
    sqlite3_extended_result_codes(m_db, 1);
    // Other processes share the file, so a locked database is waited on for up to 5000 ms before a
    // call fails.
    sqlite3_busy_timeout(m_db, 5000);

    // On a file that is not a database, this first statement is where the damage shows.
    rc = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (damaged(rc))
        return Setup::Damaged;
    if (rc != SQLITE_OK)
        return failed(lastError());

    // A torn or overwritten page shows only when it is read: look at every
    // page once, before the window relies on the file.
    sqlite3_stmt *check = nullptr;
    // quick_check(1) stops at the first problem and returns a single row, which reads "ok" when
    // nothing is wrong.
    rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        const bool ok = rc == SQLITE_ROW && text(check, 0) == "ok";
        sqlite3_finalize(check);
        // A row other than "ok" means the check found a fault. A prepare that fails for damage is
        // caught just below.
        if (!ok && (rc == SQLITE_ROW || damaged(rc)))
            return Setup::Damaged;
    }
    if (damaged(rc))
        return Setup::Damaged;

    rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
    // A table of the same name with other columns is not our store either.
    if (damaged(rc) || (rc & 0xFF) == SQLITE_ERROR)
        return Setup::Damaged;
    if (rc != SQLITE_OK)
        return failed(lastError());

    // The statements are prepared as persistent because they live as long as the connection. The
    // select breaks ties in last_visited by rowid, which keeps insertion order.
    const std::pair<sqlite3_stmt **, const char *> statements[] = {
        {&m_visit, kVisit},
        {&m_title, "UPDATE history SET title = ?2 WHERE url = ?1"},
        {&m_updated, "UPDATE history SET last_updated = ?2 WHERE url = ?1"},
        {&m_select, "SELECT url, title, last_visited, last_updated, expires FROM history "
                    "WHERE expires > ?1 ORDER BY last_visited, rowid"},
        {&m_expire, "DELETE FROM history WHERE expires <= ?1"},
        {&m_clear, "DELETE FROM history"},
    };
    for (const auto &[statement, sql] : statements) {
        rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        // SQLITE_ERROR at prepare means the table lacks the expected columns.
        if (damaged(rc) || (rc & 0xFF) == SQLITE_ERROR)
            return Setup::Damaged;
        if (rc != SQLITE_OK)
            return failed(lastError());
    }
    return Setup::Ready;
}

void HistoryStore::close()
{
    // Finalizing a null statement does nothing, so close works after a partial open. Each pointer
    // is nulled so finish and the methods never use a finalized statement.
    for (sqlite3_stmt **s : {&m_visit, &m_title, &m_updated, &m_select, &m_expire, &m_clear}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void HistoryStore::moveAside()
{
    // Closed first so no handle still points at the file being renamed.
    close();
    std::string aside = m_path + ".damaged-" + localStamp();
    // Each candidate name gets a fresh stamp plus a counter from 2 upward until one is free.
    for (int n = 2; exists(aside); ++n)
        aside = m_path + ".damaged-" + localStamp() + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), aside.c_str()) != 0) {
        m_message = "The history file " + m_path + " is damaged and cannot be moved aside.";
        // Without moving it, the only way to a working history is a new file.
        ::unlink(m_path.c_str());
    } else {
        m_message = "The history file " + m_path + " was damaged. It was moved to " + aside +
                    " and a new, empty history was started.";
    }
    // The log and index belong to the damaged file, not to the fresh one.
    std::rename((m_path + "-wal").c_str(), (aside + "-wal").c_str());
    ::unlink((m_path + "-shm").c_str());
    ::unlink((m_path + "-journal").c_str());
}

bool HistoryStore::finish(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    // Reset and clear-bindings run whatever the result, so the next use binds from scratch and
    // drops the copied text.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE)
        return true;
    // Only damage rebuilds the store; any other failure, such as a lock that outlasts the timeout,
    // returns false and keeps the current file.
    if (damaged(rc)) {
        moveAside();
        if (open() != Setup::Ready)
            close();
    }
    return false;
}

bool HistoryStore::recordVisit(std::string_view url, std::string_view title, std::int64_t when)
{
    // A damaged file found while writing is replaced; the visit then goes
    // into the fresh store.
    for (int attempt = 0; attempt < 2 && m_db; ++attempt) {
        sqlite3_bind_text(m_visit, 1, url.data(), static_cast<int>(url.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_visit, 2, title.data(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(m_visit, 3, when);
        // Expiry is 90 days after this visit; the statement keeps the later of this and the stored
        // expiry.
        sqlite3_bind_int64(m_visit, 4, when + kKeepSeconds);
        if (finish(m_visit))
            return true;
    }
    return false;
}

bool HistoryStore::setTitle(std::string_view url, std::string_view title)
{
    if (!m_db)
        return false;
    sqlite3_bind_text(m_title, 1, url.data(), static_cast<int>(url.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_title, 2, title.data(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
    // A missing url changes nothing and still returns true.
    return finish(m_title);
}

bool HistoryStore::setLastUpdated(std::string_view url, std::int64_t when)
{
    if (!m_db)
        return false;
    sqlite3_bind_text(m_updated, 1, url.data(), static_cast<int>(url.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(m_updated, 2, when);
    return finish(m_updated);
}

std::vector<HistoryEntry> HistoryStore::entries(std::int64_t now)
{
    std::vector<HistoryEntry> out;
    if (!m_db)
        return out;
    // Only rows expiring after now are read; with now = 0, every row with a positive expiry comes
    // back.
    sqlite3_bind_int64(m_select, 1, now);
    int rc;
    while ((rc = sqlite3_step(m_select)) == SQLITE_ROW) {
        out.push_back({std::string(text(m_select, 0)), std::string(text(m_select, 1)),
                       sqlite3_column_int64(m_select, 2), sqlite3_column_int64(m_select, 3),
                       sqlite3_column_int64(m_select, 4)});
    }
    sqlite3_reset(m_select);
    // A failure other than damage ends the list early with no notice.
    if (damaged(rc)) {
        // What was read before the damage is still shown; the store starts afresh.
        moveAside();
        if (open() != Setup::Ready)
            close();
    }
    return out;
}

int HistoryStore::removeExpired(std::int64_t now)
{
    if (!m_db)
        return 0;
    sqlite3_bind_int64(m_expire, 1, now);
    // Parsed as (finish(...) && m_db) ? changes : 0; m_db is checked again because finish may have
    // closed the store. sqlite3_changes counts the rows the delete removed.
    return finish(m_expire) && m_db ? sqlite3_changes(m_db) : 0;
}

bool HistoryStore::clear()
{
    // Empties the table through the same damage handling as any write.
    return m_db && finish(m_clear);
}

} // namespace umb
