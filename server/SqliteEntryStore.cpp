/*
 * Stores accounts and versioned entries in one SQLite file, with reads and writes on separate
 * paths. A read borrows a connection from the pool, runs one cached statement and hands the
 * connection back. A write goes through Write(), which queues a Job and sleeps until the committer
 * thread has run it in a group transaction. That thread alone uses the writer connection once the
 * constructor has started it, so version checks and the changes that depend on them cannot
 * interleave. A second thread moves the WAL journal into the database file. The destructor stops
 * both threads before the connections go away.
 */
#include "server/SqliteEntryStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace Cloud {

namespace {

// Wall-clock time in milliseconds since the Unix epoch. It can jump when the system clock is set,
// so conflicts are decided by version and not by this value.
int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The addresses of these texts are the keys of the statement cache in Connection::Get(), so
// callers pass these constants and not a copy of the text.
const char* kFindAccount = "SELECT salt, digest FROM accounts WHERE id = ?;";
const char* kCreateAccount = "INSERT INTO accounts (id, salt, digest) VALUES (?, ?, ?) ON CONFLICT (id) DO NOTHING;";
const char* kReadAll = "SELECT key, value, version, updated FROM entries WHERE account = ? ORDER BY key;";
const char* kReadOne = "SELECT value, version, updated FROM entries WHERE account = ? AND key = ?;";
// The version grows inside SQL, while Update() computes the same number for its reply. Both must
// change together. New rows start at 1, which leaves 0 free to mean "no such entry" in an expected
// version.
const char* kBump = "UPDATE entries SET value = ?, version = version + 1, updated = ? WHERE account = ? AND key = ?;";
const char* kInsert = "INSERT INTO entries (account, key, value, version, updated) VALUES (?, ?, ?, 1, ?);";
const char* kCount = "SELECT COUNT(*) FROM entries WHERE account = ?;";

/// The files are created for their owner only; an existing set is made so.
void MakePrivate(const std::string& path) {
    if (path.empty() || path == ":memory:") return;
    // Creating the file here, before SQLite opens it, gives it mode 0600 from the start instead of
    // the mode SQLite would choose.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    // The chmod covers files that already existed. A journal file that is not there yet just makes
    // its call fail, which is ignored.
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0600);
}

}  // namespace

/// One SQLite connection with its prepared statements, used by one thread at a time.
struct SqliteEntryStore::Connection {
    sqlite3* db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements;

    Connection(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection, so the code around it must
        // keep each connection to one thread at a time.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            // SQLite usually returns a handle even when opening fails, and the destructor does not
            // run after a throwing constructor, so it is closed here. The message is copied first
            // because it belongs to the handle.
            sqlite3_close(db);
            db = nullptr;
            throw std::runtime_error("cannot open database " + path + ": " + why);
        }
        // A statement that meets another connection's lock retries for up to 10 seconds before it
        // fails with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 10000);
    }
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    bool Exec(const char* sql) {
        char* err = nullptr;
        const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK;
        if (!ok) std::fprintf(stderr, "tankfall-cloud: sqlite: %s\n", err ? err : "?");
        sqlite3_free(err);
        return ok;
    }
    /// The cached statement for `sql`, reset; nullptr when it does not prepare.
    sqlite3_stmt* Get(const char* sql) {
        auto& stmt = statements[sql];
        // A failed prepare leaves a null entry in the cache, so the next call tries again.
        if (!stmt && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "tankfall-cloud: sqlite: %s\n", sqlite3_errmsg(db));
            stmt = nullptr;
            return nullptr;
        }
        // The reset also ends a run that an earlier caller left early, and clearing the bindings
        // keeps its values out of this one.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return stmt;
    }
};

namespace {

using Stmt = sqlite3_stmt*;
// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the statement
// runs. An empty string is bound as empty text, not NULL, which the NOT NULL columns need.
void Bind(Stmt s, int i, const std::string& v) { sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
void BindBlob(Stmt s, int i, const std::string& v) { sqlite3_bind_blob(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
std::string Text(Stmt s, int col) {
    // The text is fetched before its size, because fetching may convert the value and change its
    // length. Passing the length keeps embedded zero bytes.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}
std::string Blob(Stmt s, int col) {
    // SQLite returns a null pointer for a zero-length blob as well as for NULL; both become an
    // empty string.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

/// Reads one entry; 1 found, 0 missing, -1 failure.
int ReadOne(sqlite3_stmt* q, const std::string& id, const std::string& key, Entry& out) {
    if (!q) return -1;
    Bind(q, 1, id);
    Bind(q, 2, key);
    const int rc = sqlite3_step(q);
    if (rc == SQLITE_DONE) return 0;
    if (rc != SQLITE_ROW) return -1;
    out = {Text(q, 0), sqlite3_column_int64(q, 1), sqlite3_column_int64(q, 2)};
    sqlite3_reset(q);
    return 1;
}

}  // namespace

// A batch limit of 0 would make Commit() loop over empty batches and leave its callers waiting, so
// it is raised to 1.
SqliteEntryStore::SqliteEntryStore(const SqliteSetup& setup) : _maxBatch(std::max<size_t>(1, setup.maxBatch)) {
    MakePrivate(setup.path);
    _writer = std::make_unique<Connection>(setup.path);
    Connection& w = *_writer;
    // WAL mode lets readers work while the writer commits. With synchronous=FULL the journal is
    // synced at each commit, so a reported success survives a power loss.
    if (!w.Exec("PRAGMA journal_mode=WAL;") || !w.Exec("PRAGMA synchronous=FULL;") ||
        !w.Exec("CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, salt BLOB NOT NULL, digest BLOB NOT NULL);") ||
        !w.Exec("CREATE TABLE IF NOT EXISTS entries (account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                "version INTEGER NOT NULL DEFAULT 1, updated INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (account, key));"))
        throw std::runtime_error("cannot prepare database " + setup.path + ": " + sqlite3_errmsg(w.db));
    // Databases from before versions: every entry starts at version 1.
    sqlite3_stmt* probe = nullptr;
    // Preparing the query is enough to learn whether the column exists; it never runs. On failure
    // probe stays null, and finalizing null does nothing.
    if (sqlite3_prepare_v2(w.db, "SELECT version FROM entries LIMIT 0;", -1, &probe, nullptr) != SQLITE_OK) {
        if (!w.Exec("ALTER TABLE entries ADD COLUMN version INTEGER NOT NULL DEFAULT 1;") ||
            !w.Exec("ALTER TABLE entries ADD COLUMN updated INTEGER NOT NULL DEFAULT 0;"))
            throw std::runtime_error("cannot add versions to database " + setup.path);
    }
    sqlite3_finalize(probe);
    // Checkpoints run on their own thread (below), not inside a commit.
    if (!w.Exec("PRAGMA wal_autocheckpoint=0;")) throw std::runtime_error("cannot prepare database " + setup.path);
    // By now the journal files exist, so this second call can restrict them too.
    MakePrivate(setup.path);
    _checkpointConnection = std::make_unique<Connection>(setup.path);
    for (int i = 0; i < std::max(1, setup.readConnections); ++i) {
        _readers.push_back(std::make_unique<Connection>(setup.path));
        _freeReaders.push_back(_readers.back().get());
    }
    // The threads start last, when everything they use is in place and the constructor has no more
    // setup that can throw.
    _committer = std::thread([this] { Commit(); });
    _checkpointer = std::thread([this] {
        std::unique_lock lock(_writeMutex);
        while (!_stop) {
            _checkpointWake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stop; });
            if (_stop) break;
            // The lock is dropped during the copying so that writers can queue jobs and the
            // committer can finish batches meanwhile.
            lock.unlock();
            int log = 0, copied = 0;
            sqlite3_wal_checkpoint_v2(_checkpointConnection->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
            // Readers that never pause would let the journal grow: now and then it starts over.
            if (log > 16384)
                sqlite3_wal_checkpoint_v2(_checkpointConnection->db, nullptr, SQLITE_CHECKPOINT_RESTART, &log, &copied);
            lock.lock();
        }
    });
}

SqliteEntryStore::~SqliteEntryStore() {
    {
        std::lock_guard lock(_writeMutex);
        _stop = true;
    }
    _writeWake.notify_all();
    _checkpointWake.notify_all();
    // The committer leaves only once the queue is empty, so jobs queued before the stop are still
    // carried out.
    _committer.join();
    _checkpointer.join();
}

// Blocks until a read connection is free. Each caller must pass it to GiveBack(), or the pool
// shrinks for good.
SqliteEntryStore::Connection& SqliteEntryStore::TakeReader() {
    std::unique_lock lock(_readMutex);
    _readFree.wait(lock, [this] { return !_freeReaders.empty(); });
    Connection* c = _freeReaders.back();
    _freeReaders.pop_back();
    return *c;
}

void SqliteEntryStore::GiveBack(Connection& c) {
    {
        std::lock_guard lock(_readMutex);
        _freeReaders.push_back(&c);
    }
    _readFree.notify_one();
}

bool SqliteEntryStore::Write(std::function<bool(Connection&)> apply) {
    // The job lives on this stack frame and the queue holds only its address. That works because
    // this call does not return before done is set.
    Job job{std::move(apply)};
    std::unique_lock lock(_writeMutex);
    _pending.push_back(&job);
    _writeWake.notify_one();
    _writeDone.wait(lock, [&] { return job.done; });
    return job.committed;
}

void SqliteEntryStore::Commit() {
    Connection& w = *_writer;
    for (;;) {
        std::vector<Job*> batch;
        {
            std::unique_lock lock(_writeMutex);
            _writeWake.wait(lock, [this] { return _stop || !_pending.empty(); });
            // An empty queue after the wait means _stop is set; with jobs left, the loop goes on
            // even while stopping.
            if (_pending.empty()) return;
            while (!_pending.empty() && batch.size() < _maxBatch) {
                batch.push_back(_pending.front());
                _pending.pop_front();
            }
        }
        std::vector<bool> applied(batch.size(), false);
        // IMMEDIATE takes the write lock at once, so no other process can change a version between
        // a job's check and the commit.
        bool committed = w.Exec("BEGIN IMMEDIATE;");
        if (committed) {
            for (size_t i = 0; i < batch.size(); ++i) {
                // Each update is its own savepoint: a refused one leaves the others.
                if (!w.Exec("SAVEPOINT job;")) continue;
                applied[i] = batch[i]->apply(w);
                if (!applied[i]) w.Exec("ROLLBACK TO job;");
                // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE is
                // needed in both cases.
                w.Exec("RELEASE job;");
            }
            committed = w.Exec("COMMIT;");
            // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
            if (!committed) w.Exec("ROLLBACK;");
        }
        {
            std::lock_guard lock(_writeMutex);
            for (size_t i = 0; i < batch.size(); ++i) {
                // A job counts as committed only if it applied and the whole group reached the
                // disk. After done is set and the lock released, the job may be gone, so nothing
                // touches it later.
                batch[i]->committed = committed && applied[i];
                batch[i]->done = true;
            }
        }
        _writeDone.notify_all();
    }
}

AuthResult SqliteEntryStore::FindAccount(const std::string& id, StoredCredential& out) {
    Connection& c = TakeReader();
    AuthResult result = AuthResult::Failed;
    if (sqlite3_stmt* q = c.Get(kFindAccount)) {
        Bind(q, 1, id);
        const int rc = sqlite3_step(q);
        if (rc == SQLITE_ROW) {
            out = {Blob(q, 0), Blob(q, 1)};
            result = AuthResult::Ok;
        } else if (rc == SQLITE_DONE) {
            result = AuthResult::NoAccount;
        }
        // Resetting before the hand-back ends the read; an idle connection holding an old snapshot
        // would keep checkpoints from finishing.
        sqlite3_reset(q);
    }
    GiveBack(c);
    return result;
}

AuthResult SqliteEntryStore::CreateAccount(const std::string& id, const StoredCredential& credential) {
    bool created = false;
    const bool ok = Write([&](Connection& w) {
        sqlite3_stmt* ins = w.Get(kCreateAccount);
        if (!ins) return false;
        Bind(ins, 1, id);
        BindBlob(ins, 2, credential.salt);
        BindBlob(ins, 3, credential.digest);
        const bool done = sqlite3_step(ins) == SQLITE_DONE;
        // For an existing id the insert succeeds but changes no row, so the stored salt and digest
        // stay and the result is Ok instead of Created.
        created = done && sqlite3_changes(w.db) == 1;
        sqlite3_reset(ins);
        return done;
    });
    if (!ok) return AuthResult::Failed;
    return created ? AuthResult::Created : AuthResult::Ok;
}

bool SqliteEntryStore::Read(const std::string& id, EntryMap& out) {
    out.clear();
    Connection& c = TakeReader();
    bool ok = false;
    if (sqlite3_stmt* q = c.Get(kReadAll)) {
        Bind(q, 1, id);
        int rc;
        // One statement reads from one snapshot, so the entries never mix the states before and
        // after an update. An error midway returns false with the rows read so far in out.
        while ((rc = sqlite3_step(q)) == SQLITE_ROW)
            out[Text(q, 0)] = {Text(q, 1), sqlite3_column_int64(q, 2), sqlite3_column_int64(q, 3)};
        ok = rc == SQLITE_DONE;
        sqlite3_reset(q);
    }
    GiveBack(c);
    return ok;
}

UpdateResult SqliteEntryStore::Update(const std::string& id, const Entries& entries, const Expected& expected,
                                      size_t maxEntries, EntryMap& out) {
    UpdateResult result = UpdateResult::Failed;
    // The lambda runs on the committer thread, but may use this call's arguments and locals by
    // reference because Write() blocks until it is done.
    const bool ok = Write([&](Connection& w) {
        out.clear();
        result = UpdateResult::Failed;
        // Versions first: a stale update changes nothing and reports what is there.
        bool stale = false;
        EntryMap current;
        for (const auto& [key, value] : entries) {
            Entry e;
            const int found = ReadOne(w.Get(kReadOne), id, key, e);
            if (found < 0) return false;
            if (found) current[key] = e;
            const auto want = expected.find(key);
            // A key absent from expected is written unconditionally. A missing entry counts as
            // version 0: expecting 0 means "must not exist yet", and expecting 3 when 4 is stored
            // is stale.
            if (want != expected.end() && want->second != (found ? e.version : 0)) stale = true;
        }
        if (stale) {
            // The reply holds the stored state of the requested keys only, not of the whole
            // account.
            out = std::move(current);
            result = UpdateResult::Stale;
            return false;
        }
        const int64_t now = NowMillis();
        for (const auto& [key, value] : entries) {
            const bool exists = current.count(key) > 0;
            sqlite3_stmt* s = w.Get(exists ? kBump : kInsert);
            if (!s) return false;
            if (exists) {
                Bind(s, 1, value);
                sqlite3_bind_int64(s, 2, now);
                Bind(s, 3, id);
                Bind(s, 4, key);
            } else {
                Bind(s, 1, id);
                Bind(s, 2, key);
                Bind(s, 3, value);
                sqlite3_bind_int64(s, 4, now);
            }
            if (sqlite3_step(s) != SQLITE_DONE) return false;
            out[key] = {value, exists ? current[key].version + 1 : 1, now};
        }
        // Only a new key can take the account past its limit.
        const bool added = current.size() < entries.size();
        // The count runs after the inserts and so includes them: with a limit of 100, 99 stored
        // entries and 2 new keys give 101, and returning false rolls both back. Updates of
        // existing keys pass even in an account already over the limit.
        sqlite3_stmt* count = added ? w.Get(kCount) : nullptr;
        if (added && !count) return false;
        size_t n = 0;
        if (added) {
            Bind(count, 1, id);
            if (sqlite3_step(count) != SQLITE_ROW) return false;
            n = static_cast<size_t>(sqlite3_column_int64(count, 0));
            sqlite3_reset(count);
        }
        if (n > maxEntries) {
            out.clear();
            result = UpdateResult::TooManyEntries;
            return false;
        }
        result = UpdateResult::Ok;
        return true;
    });
    // The lambda reported success before the group's commit, so its result and out do not hold if
    // that commit failed.
    if (result == UpdateResult::Ok && !ok) {
        out.clear();
        return UpdateResult::Failed;  // the group's commit failed
    }
    return result;
}

}  // namespace Cloud
