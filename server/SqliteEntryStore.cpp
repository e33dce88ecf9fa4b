/*
 * Keeps accounts and their entries in two SQLite tables behind a single connection. Authenticate,
 * Read and Update each hold the store's mutex for their whole run, so one caller's transaction
 * does not mix with another's statements. SQLite failures in these three come back as return
 * values, while a failure to hash a credential is thrown; the constructor throws when the file
 * cannot be opened or its tables cannot be set up.
 */
#include "server/SqliteEntryStore.h"

#include "server/CredentialHash.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace Cloud {
namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) _stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return _stmt != nullptr; }
    // Parameters count from 1, result columns from 0. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, so the string need not outlive the call.
    void Bind(int i, const std::string& s) { sqlite3_bind_text(_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }
    void BindBlob(int i, const std::string& s) { sqlite3_bind_blob(_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }
    int Step() { return sqlite3_step(_stmt); }
    std::string Text(int col) const {
        // The pointer belongs to SQLite and goes stale at the next step, so the text is copied
        // out; taking the length from the byte count keeps embedded zero bytes.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, col))) : std::string();
    }
    std::string Blob(int col) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(_stmt, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, col))) : std::string();
    }
    long long Int(int col) const { return sqlite3_column_int64(_stmt, col); }

private:
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace

SqliteEntryStore::SqliteEntryStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so the message must be read
        // before the close. The destructor does not run after a constructor throws, hence the
        // explicit close here and below.
        std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + why);
    }
    sqlite3_busy_timeout(_db, 5000);
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=FULL;") ||
        !Exec("CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, salt BLOB NOT NULL, digest BLOB NOT NULL);") ||
        !Exec("CREATE TABLE IF NOT EXISTS entries (account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
              "PRIMARY KEY (account, key));")) {
        std::string why = sqlite3_errmsg(_db);
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot prepare database " + path + ": " + why);
    }
}

SqliteEntryStore::~SqliteEntryStore() { sqlite3_close(_db); }

bool SqliteEntryStore::Exec(const char* sql) {
    char* err = nullptr;
    const bool ok = sqlite3_exec(_db, sql, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "tankfall-cloud: sqlite: %s\n", err ? err : "?");
    sqlite3_free(err);
    return ok;
}

AuthResult SqliteEntryStore::Authenticate(const std::string& id, const std::string& credential, bool create) {
    // Lookup and insert happen under one lock, so two threads cannot both find the id missing and
    // create it. An account that exists gives Ok or WrongCredential even when create is set.
    std::lock_guard lock(_mutex);
    {
        Statement q(_db, "SELECT salt, digest FROM accounts WHERE id = ?;");
        if (!q.Ok()) return AuthResult::Failed;
        q.Bind(1, id);
        const int rc = q.Step();
        if (rc == SQLITE_ROW)
            return CheckCredential(credential, {q.Blob(0), q.Blob(1)}) ? AuthResult::Ok : AuthResult::WrongCredential;
        if (rc != SQLITE_DONE) return AuthResult::Failed;
    }
    if (!create) return AuthResult::NoAccount;
    const CredentialHash h = HashCredential(credential);
    Statement ins(_db, "INSERT INTO accounts (id, salt, digest) VALUES (?, ?, ?);");
    if (!ins.Ok()) return AuthResult::Failed;
    ins.Bind(1, id);
    ins.BindBlob(2, h.salt);
    ins.BindBlob(3, h.digest);
    return ins.Step() == SQLITE_DONE ? AuthResult::Created : AuthResult::Failed;
}

bool SqliteEntryStore::Read(const std::string& id, Entries& out) {
    std::lock_guard lock(_mutex);
    // Rows gathered before a failing step stay in out, so use it only when this returns true.
    out.clear();
    Statement q(_db, "SELECT key, value FROM entries WHERE account = ? ORDER BY key;");
    if (!q.Ok()) return false;
    q.Bind(1, id);
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) out[q.Text(0)] = q.Text(1);
    return rc == SQLITE_DONE;
}

UpdateResult SqliteEntryStore::Update(const std::string& id, const Entries& entries, size_t maxEntries) {
    std::lock_guard lock(_mutex);
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here, after a wait
    // of up to 5 seconds, and not halfway through the upserts.
    if (!Exec("BEGIN IMMEDIATE;")) return UpdateResult::Failed;
    auto rollback = [this](UpdateResult r) {
        Exec("ROLLBACK;");
        return r;
    };
    for (const auto& [key, value] : entries) {
        Statement up(_db, "INSERT INTO entries (account, key, value) VALUES (?, ?, ?) "
                          "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value;");
        if (!up.Ok()) return rollback(UpdateResult::Failed);
        up.Bind(1, id);
        up.Bind(2, key);
        up.Bind(3, value);
        if (up.Step() != SQLITE_DONE) return rollback(UpdateResult::Failed);
    }
    // Counted after the upserts but inside the transaction, so replaced keys are not counted
    // twice. With 15 stored and a limit of 16, one replaced and two new keys make 17, and the
    // rollback also undoes the replacement.
    Statement count(_db, "SELECT COUNT(*) FROM entries WHERE account = ?;");
    if (!count.Ok()) return rollback(UpdateResult::Failed);
    count.Bind(1, id);
    if (count.Step() != SQLITE_ROW) return rollback(UpdateResult::Failed);
    if (static_cast<size_t>(count.Int(0)) > maxEntries) return rollback(UpdateResult::TooManyEntries);
    return Exec("COMMIT;") ? UpdateResult::Ok : rollback(UpdateResult::Failed);
}

}  // namespace Cloud
