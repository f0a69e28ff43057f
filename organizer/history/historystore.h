#pragma once

#include "historyentry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace umb {

// The organizer's URL history: one row per address in an SQLite database in
// WAL mode. Every change is its own short transaction, committed before the
// call returns, so a program that is killed loses no visit. Any number of
// organizer windows and processes may share the file.
//
// A damaged file (not a database, or failing its check) is moved aside under
// a name with the time, and a fresh store is started; message() says so.
class HistoryStore {
public:
    // How long an entry stays after its last visit.
    static constexpr std::int64_t kKeepSeconds = 90 * 24 * 3600;

    // $XDG_DATA_HOME/umbrane/History/history.sqlite; "" without a data folder.
    static std::string defaultPath();

    explicit HistoryStore(std::string path);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    const std::string &path() const { return m_path; }
    // False when the store cannot be used at all (message() says why);
    // every call then does nothing and returns false or nothing.
    bool isOpen() const { return m_db != nullptr; }
    // What the user should be told about the store (a damaged file moved
    // aside, a store that cannot be opened); empty when all is well.
    const std::string &message() const { return m_message; }
    std::string takeMessage();

    // A visit at time when: the entry is created or its last visit and expiry
    // move on. An empty title keeps the one known.
    bool recordVisit(std::string_view url, std::string_view title, std::int64_t when);
    bool setTitle(std::string_view url, std::string_view title);
    bool setLastUpdated(std::string_view url, std::int64_t when);

    // The entries not expired at now, by last visit, oldest first.
    std::vector<HistoryEntry> entries(std::int64_t now);
    // Drops the entries expired at now; returns how many.
    int removeExpired(std::int64_t now);
    bool clear();

private:
    enum class Setup { Ready, Damaged, Failed };
    Setup open();
    void close();
    void moveAside();
    // Runs a bound statement to its end; a damaged file found on the way is
    // moved aside and a fresh store started.
    bool finish(sqlite3_stmt *statement);
    bool damaged(int code);
    std::string lastError() const;

    std::string m_path;
    std::string m_message;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_visit = nullptr;
    sqlite3_stmt *m_title = nullptr;
    sqlite3_stmt *m_updated = nullptr;
    sqlite3_stmt *m_select = nullptr;
    sqlite3_stmt *m_expire = nullptr;
    sqlite3_stmt *m_clear = nullptr;
};

} // namespace umb
