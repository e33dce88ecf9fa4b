/*
 * Keeps accounts and their versioned entries in PostgreSQL through a fixed pool of connections.
 * The constructor makes the tables on a connection of its own. Reads and writes then borrow a
 * pooled connection with a Lease, make it Ready, run prepared statements on it and give it back
 * when the Lease goes out of scope. Update wraps its work in a transaction: it locks the account's
 * row, writes under version checks and commits all or nothing. A method holding a Lease must not
 * call another that takes one: with a pool of one it would wait forever.
 */
#include "server/PostgresEntryStore.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace Cloud {

namespace {

void Quiet(void*, const char*) {}  // notices ("already exists, skipping") are not errors

int64_t PgNowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// `accounts` has to come first because `entries` refers to it.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, salt BYTEA NOT NULL, digest BYTEA NOT NULL);"
    "CREATE TABLE IF NOT EXISTS entries (account TEXT NOT NULL REFERENCES accounts (id), key TEXT NOT NULL, "
    "value TEXT NOT NULL, version BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (account, key));";

// Named statements, prepared on every connection.
struct Prepared {
    const char* name;
    const char* sql;
    int params;
};
// $1, $2 and so on are filled in the order given to Run. The three statements that write entries
// return a row only when they wrote one, which is how Update learns that a version check failed.
const Prepared kStatements[] = {
    {"find", "SELECT salt, digest FROM accounts WHERE id = $1", 1},
    {"create", "INSERT INTO accounts (id, salt, digest) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING", 3},
    {"read", "SELECT key, value, version, updated FROM entries WHERE account = $1 ORDER BY key", 1},
    {"lock", "SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", 1},
    {"insert_new",
     "INSERT INTO entries (account, key, value, version, updated) VALUES ($1, $2, $3, 1, $4) "
     "ON CONFLICT (account, key) DO NOTHING RETURNING version",
     4},
    {"replace",
     "UPDATE entries SET value = $3, version = version + 1, updated = $4 "
     "WHERE account = $1 AND key = $2 AND version = $5 RETURNING version",
     5},
    {"upsert",
     "INSERT INTO entries (account, key, value, version, updated) VALUES ($1, $2, $3, 1, $4) "
     "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value, version = entries.version + 1, "
     "updated = excluded.updated RETURNING version",
     4},
    {"count", "SELECT COUNT(*) FROM entries WHERE account = $1", 1},
    {"read_one", "SELECT value, version, updated FROM entries WHERE account = $1 AND key = $2", 2},
};

/// A result that clears itself.
class Result {
public:
    explicit Result(PGresult* r) : _r(r) {}
    ~Result() { PQclear(_r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    // A null result, which libpq may return when memory runs out, counts as a failure:
    // PQresultStatus reports it as a fatal error.
    bool Ok() const {
        const auto s = PQresultStatus(_r);
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
    int Rows() const { return PQntuples(_r); }
    // Copies by length rather than up to a zero byte, because binary columns may contain zeros.
    // The copy outlives the result.
    std::string Text(int row, int col) const {
        return std::string(PQgetvalue(_r, row, col), static_cast<size_t>(PQgetlength(_r, row, col)));
    }
    // For results in text format only; an integer in binary format has no digits to parse.
    int64_t Int(int row, int col) const { return std::stoll(Text(row, col)); }
    std::string Affected() const { return PQcmdTuples(_r); }

private:
    PGresult* _r;
};

}  // namespace

struct PostgresEntryStore::Connection {
    PGconn* pg = nullptr;
    bool prepared = false;
    ~Connection() { PQfinish(pg); }

    /// Connected (again, after a lost connection) with the statements prepared.
    bool Ready(const std::string& uri) {
        // The usual case costs no round trip. A lost connection is reset and a missing one opened;
        // prepared statements live in the server's session, so both paths prepare them again.
        if (pg && PQstatus(pg) == CONNECTION_OK && prepared) return true;
        if (pg && PQstatus(pg) != CONNECTION_OK) PQreset(pg);
        if (!pg) {
            pg = PQconnectdb(uri.c_str());
            PQsetNoticeProcessor(pg, Quiet, nullptr);
        }
        if (PQstatus(pg) != CONNECTION_OK) {
            std::fprintf(stderr, "tankfall-cloud: postgresql: %s", PQerrorMessage(pg));
            return false;
        }
        prepared = true;
        for (const auto& s : kStatements) {
            Result r(PQprepare(pg, s.name, s.sql, s.params, nullptr));
            // Already there after a reset of a connection that kept its session: fine.
            if (!r.Ok() && PQstatus(pg) != CONNECTION_OK) prepared = false;
        }
        return prepared;
    }

    /// Runs a prepared statement with text parameters (binary where `binary` says so).
    PGresult* Run(const char* name, std::initializer_list<std::string> params, std::initializer_list<int> binary = {},
                  int resultFormat = 0) {
        // Room for eight parameters; the longest statement here has five. The pointers stay valid
        // because the caller's strings live until the call has returned.
        const char* values[8];
        int lengths[8];
        int formats[8] = {};
        int n = 0;
        for (const auto& p : params) {
            values[n] = p.data();
            lengths[n] = static_cast<int>(p.size());
            ++n;
        }
        // Positions count from 0, so {1, 2} marks $2 and $3. libpq uses the lengths for binary
        // parameters only; text is read up to the zero byte that std::string keeps at its end.
        for (int b : binary) formats[b] = 1;
        return PQexecPrepared(pg, name, n, values, lengths, formats, resultFormat);
    }

    bool Exec(const char* sql) {
        Result r(PQexec(pg, sql));
        if (!r.Ok()) std::fprintf(stderr, "tankfall-cloud: postgresql: %s", PQerrorMessage(pg));
        return r.Ok();
    }
};

/// A connection taken from the pool for one call.
class PostgresEntryStore::Lease {
public:
    explicit Lease(PostgresEntryStore& store) : _store(store), _c(store.Take()) {}
    ~Lease() { _store.GiveBack(_c); }
    Connection* operator->() { return &_c; }
    bool Ready() { return _c.Ready(_store._uri); }

private:
    PostgresEntryStore& _store;
    Connection& _c;
};

bool PostgresEntryStore::Handles(const std::string& db) {
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

PostgresEntryStore::PostgresEntryStore(const PostgresSetup& setup) : _uri(setup.uri) {
    // The pool starts with unconnected entries; the first is connected below and the others on
    // first use. A setting of 0 or less still gives one.
    for (int i = 0; i < std::max(1, setup.connections); ++i) {
        _all.push_back(std::make_unique<Connection>());
        _free.push_back(_all.back().get());
    }
    // Closed on leaving the constructor, by a throw too. That ends its session, and with it the
    // advisory lock if the unlock was not reached.
    Connection first;
    first.pg = PQconnectdb(_uri.c_str());
    PQsetNoticeProcessor(first.pg, Quiet, nullptr);
    if (PQstatus(first.pg) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(first.pg));
    // Servers starting together make the tables one at a time.
    if (!first.Exec("SELECT pg_advisory_lock(7044211)") || !first.Exec(kSchema) ||
        !first.Exec("SELECT pg_advisory_unlock(7044211)"))
        throw std::runtime_error(std::string("cannot prepare the PostgreSQL tables: ") + PQerrorMessage(first.pg));
    if (!_all.front()->Ready(_uri)) throw std::runtime_error("cannot prepare the PostgreSQL statements");
}

PostgresEntryStore::~PostgresEntryStore() = default;

// Waits without a time limit for a free connection. It takes from the back, so the one returned
// last, which is likely still connected, goes out first.
PostgresEntryStore::Connection& PostgresEntryStore::Take() {
    std::unique_lock lock(_mutex);
    _freed.wait(lock, [this] { return !_free.empty(); });
    Connection* c = _free.back();
    _free.pop_back();
    return *c;
}

void PostgresEntryStore::GiveBack(Connection& c) {
    {
        std::lock_guard lock(_mutex);
        _free.push_back(&c);
    }
    _freed.notify_one();
}

AuthResult PostgresEntryStore::FindAccount(const std::string& id, StoredCredential& out) {
    Lease c(*this);
    if (!c.Ready()) return AuthResult::Failed;
    Result r(c->Run("find", {id}, {}, /*binary results*/ 1));
    if (!r.Ok()) return AuthResult::Failed;
    if (r.Rows() == 0) return AuthResult::NoAccount;
    out = {r.Text(0, 0), r.Text(0, 1)};
    return AuthResult::Ok;
}

AuthResult PostgresEntryStore::CreateAccount(const std::string& id, const StoredCredential& credential) {
    Lease c(*this);
    if (!c.Ready()) return AuthResult::Failed;
    Result r(c->Run("create", {id, credential.salt, credential.digest}, {1, 2}));
    if (!r.Ok()) return AuthResult::Failed;
    // With an id that exists the insert affects "0" rows: Ok then means the account was there
    // before and its stored credential is unchanged.
    return r.Affected() == "1" ? AuthResult::Created : AuthResult::Ok;
}

bool PostgresEntryStore::Read(const std::string& id, EntryMap& out) {
    out.clear();
    Lease c(*this);
    if (!c.Ready()) return false;
    Result r(c->Run("read", {id}));
    if (!r.Ok()) return false;
    for (int i = 0; i < r.Rows(); ++i) out[r.Text(i, 0)] = {r.Text(i, 1), r.Int(i, 2), r.Int(i, 3)};
    return true;
}

// On Ok `out` holds the entries as written, with their new versions; on Stale it holds what the
// database has now for the keys that were sent.
UpdateResult PostgresEntryStore::Update(const std::string& id, const Entries& entries, const Expected& expected,
                                        size_t maxEntries, EntryMap& out) {
    out.clear();
    Lease c(*this);
    if (!c.Ready()) return UpdateResult::Failed;
    if (!c->Exec("BEGIN")) return UpdateResult::Failed;
    auto rollback = [&](UpdateResult result) {
        c->Exec("ROLLBACK");
        return result;
    };
    // The account's row is locked: updates of one account (from any server) take turns.
    {
        Result lock(c->Run("lock", {id}));
        // No row means there is no such account, so there is nothing to lock and the update fails.
        if (!lock.Ok() || lock.Rows() != 1) return rollback(UpdateResult::Failed);
    }
    const std::string now = std::to_string(PgNowMillis());
    bool stale = false;
    EntryMap written;
    for (const auto& [key, value] : entries) {
        const auto want = expected.find(key);
        // A key without an expected version is written regardless; 0 demands that it does not
        // exist yet; any other number must equal the stored version. With 3 expected and 4 stored
        // the UPDATE matches nothing and returns no row; with 4 expected it stores version 5.
        PGresult* raw = want == expected.end() ? c->Run("upsert", {id, key, value, now})
                        : want->second == 0    ? c->Run("insert_new", {id, key, value, now})
                                               : c->Run("replace", {id, key, value, now, std::to_string(want->second)});
        Result r(raw);
        if (!r.Ok()) return rollback(UpdateResult::Failed);
        if (r.Rows() == 0) {
            stale = true;  // the version check failed in the database
            break;
        }
        written[key] = {value, r.Int(0, 0), std::stoll(now)};
    }
    if (stale) {
        c->Exec("ROLLBACK");
        // Read after the rollback, so none of this call's own writes show. A key that is not
        // stored is left out of `out`.
        for (const auto& [key, value] : entries) {
            Result r(c->Run("read_one", {id, key}));
            if (!r.Ok()) return UpdateResult::Failed;
            if (r.Rows() == 1) out[key] = {r.Text(0, 0), r.Int(0, 1), r.Int(0, 2)};
        }
        return UpdateResult::Stale;
    }
    // Only a new key (written as version 1) can take the account past its limit.
    bool added = false;
    for (const auto& [key, e] : written) added = added || e.version == 1;
    if (added) {
        Result count(c->Run("count", {id}));
        if (!count.Ok() || count.Rows() != 1) return rollback(UpdateResult::Failed);
        // Counted inside the transaction, so the new rows are included: with a limit of 100, going
        // from 99 to 101 undoes the whole update. An account already over the limit can still
        // change its existing keys.
        if (static_cast<size_t>(count.Int(0, 0)) > maxEntries) return rollback(UpdateResult::TooManyEntries);
    }
    if (!c->Exec("COMMIT")) return UpdateResult::Failed;
    out = std::move(written);
    return UpdateResult::Ok;
}

}  // namespace Cloud
