#pragma once
// The entry store in one SQLite file (WAL journal, full sync): reads run in
// parallel on a pool of read connections; writes are grouped: updates that
// arrive together commit in one transaction with one sync, and each caller
// returns only after that commit. The journal is copied into the database by
// a thread of its own, not inside a commit. The files are readable by their
// owner only.

#include "server/EntryStore.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

namespace Cloud {

struct SqliteSetup {
    std::string path;
    int readConnections = 16;
    /// Updates committed together at most.
    size_t maxBatch = 256;
};

class SqliteEntryStore : public EntryStore {
public:
    /// Opens (creating when missing) the database; throws with the reason on failure.
    explicit SqliteEntryStore(const SqliteSetup& setup);
    explicit SqliteEntryStore(const std::string& path) : SqliteEntryStore(SqliteSetup{.path = path}) {}
    ~SqliteEntryStore() override;
    SqliteEntryStore(const SqliteEntryStore&) = delete;
    SqliteEntryStore& operator=(const SqliteEntryStore&) = delete;

    AuthResult FindAccount(const std::string& id, StoredCredential& out) override;
    AuthResult CreateAccount(const std::string& id, const StoredCredential& credential) override;
    bool Read(const std::string& id, EntryMap& out) override;
    UpdateResult Update(const std::string& id, const Entries& entries, const Expected& expected, size_t maxEntries,
                        EntryMap& out) override;

private:
    struct Connection;
    /// A write job: runs inside the group's transaction; false rolls back its own changes.
    struct Job {
        std::function<bool(Connection&)> apply;
        bool done = false;
        bool committed = false;
    };
    Connection& TakeReader();
    void GiveBack(Connection& c);
    /// Runs `apply` in the next group commit; true when it applied and the group committed.
    bool Write(std::function<bool(Connection&)> apply);
    void Commit();

    std::unique_ptr<Connection> _writer;
    std::vector<std::unique_ptr<Connection>> _readers;
    std::vector<Connection*> _freeReaders;
    std::mutex _readMutex;
    std::condition_variable _readFree;

    size_t _maxBatch;
    std::mutex _writeMutex;
    std::condition_variable _writeWake, _writeDone;
    std::deque<Job*> _pending;
    bool _stop = false;
    std::thread _committer;
    /// Copies the journal into the database beside the writer, so no commit waits for it.
    std::unique_ptr<Connection> _checkpointConnection;
    std::condition_variable _checkpointWake;
    std::thread _checkpointer;
};

}  // namespace Cloud
