#pragma once
// Storage behind the cloud server: accounts (id + hashed credential) and each
// account's entries (string keys to string values, each with a version that
// grows by one on every write). The HTTP layer knows only this interface.

#include <cstdint>
#include <map>
#include <string>

namespace Cloud {

using Entries = std::map<std::string, std::string>;

/// One stored entry: its text, its version (1 for the first write) and when it
/// was last written (milliseconds since the epoch, the server's clock).
struct Entry {
    std::string value;
    int64_t version = 0;
    int64_t updated = 0;
    bool operator==(const Entry&) const = default;
};
using EntryMap = std::map<std::string, Entry>;

/// The versions an update expects, per key: the version it replaces, or 0 for
/// "the entry must not exist yet". Keys not named are written whatever they hold.
using Expected = std::map<std::string, int64_t>;

enum class AuthResult { Ok, Created, NoAccount, WrongCredential, Failed };
enum class UpdateResult { Ok, TooManyEntries, Stale, Failed };

/// A stored credential: salt and digest, raw bytes.
struct StoredCredential {
    std::string salt;
    std::string digest;
};

class EntryStore {
public:
    virtual ~EntryStore() = default;
    /// The account's stored credential; NoAccount when there is none, Failed on a storage failure.
    virtual AuthResult FindAccount(const std::string& id, StoredCredential& out) = 0;
    /// Creates the account; Ok when it exists already (the caller checks it then), Failed on a storage failure.
    virtual AuthResult CreateAccount(const std::string& id, const StoredCredential& credential) = 0;
    /// All entries of an account; false on a storage failure.
    virtual bool Read(const std::string& id, EntryMap& out) = 0;
    /// Writes the given entries in one durable transaction, or none of them.
    /// Refused when an entry's version differs from `expected` (Stale; `out`
    /// then holds the current copies of the entries the update names) or when
    /// the account would hold more than maxEntries. On Ok `out` holds the
    /// written entries with their new versions.
    virtual UpdateResult Update(const std::string& id, const Entries& entries, const Expected& expected,
                                size_t maxEntries, EntryMap& out) = 0;
};

}  // namespace Cloud
