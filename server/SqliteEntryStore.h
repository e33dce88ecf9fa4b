#pragma once
// The entry store in one SQLite file: WAL journal, full sync, one transaction
// per update, so an acknowledged update survives a killed process.

#include "server/EntryStore.h"

#include <mutex>

struct sqlite3;

namespace Cloud {

class SqliteEntryStore : public EntryStore {
public:
    // Opens (creating when missing) the database; throws with the reason on failure.
    explicit SqliteEntryStore(const std::string& path);
    ~SqliteEntryStore() override;
    SqliteEntryStore(const SqliteEntryStore&) = delete;
    SqliteEntryStore& operator=(const SqliteEntryStore&) = delete;

    AuthResult Authenticate(const std::string& id, const std::string& credential, bool create) override;
    bool Read(const std::string& id, Entries& out) override;
    UpdateResult Update(const std::string& id, const Entries& entries, size_t maxEntries) override;

private:
    bool Exec(const char* sql);
    sqlite3* _db = nullptr;
    std::mutex _mutex;  // one connection shared by the server's worker threads
};

}  // namespace Cloud
