#pragma once
// The entry store in PostgreSQL, for several server processes sharing one
// database: the same accounts and versioned entries as the SQLite store. Every
// update is one transaction that locks its account's row, checks versions in
// the database (UPDATE ... WHERE version = $n) and the per-account entry limit
// before it commits; PostgreSQL's own commit makes it durable.

#include "server/EntryStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

typedef struct pg_conn PGconn;

namespace Cloud {

struct PostgresSetup {
    /// A libpq connection URI: postgresql://user@host:port/database
    std::string uri;
    int connections = 24;
};

class PostgresEntryStore : public EntryStore {
public:
    /// Connects and makes the tables when missing; throws with the reason on failure.
    explicit PostgresEntryStore(const PostgresSetup& setup);
    ~PostgresEntryStore() override;
    PostgresEntryStore(const PostgresEntryStore&) = delete;
    PostgresEntryStore& operator=(const PostgresEntryStore&) = delete;

    AuthResult FindAccount(const std::string& id, StoredCredential& out) override;
    AuthResult CreateAccount(const std::string& id, const StoredCredential& credential) override;
    bool Read(const std::string& id, EntryMap& out) override;
    UpdateResult Update(const std::string& id, const Entries& entries, const Expected& expected, size_t maxEntries,
                        EntryMap& out) override;

    /// True for the --db values this store takes.
    static bool Handles(const std::string& db);

private:
    struct Connection;
    class Lease;
    Connection& Take();
    void GiveBack(Connection& c);

    std::string _uri;
    std::vector<std::unique_ptr<Connection>> _all;
    std::vector<Connection*> _free;
    std::mutex _mutex;
    std::condition_variable _freed;
};

}  // namespace Cloud
