#pragma once
// Storage behind the cloud server: accounts (id + hashed credential) and each
// account's entries (string keys to string values). The HTTP layer knows only
// this interface, so another store (a networked database) is a new backend.

#include <map>
#include <string>

namespace Cloud {

using Entries = std::map<std::string, std::string>;

enum class AuthResult { Ok, Created, NoAccount, WrongCredential, Failed };
enum class UpdateResult { Ok, TooManyEntries, Failed };

class EntryStore {
public:
    virtual ~EntryStore() = default;
    // Checks id + credential; with create, makes the account when it is missing.
    virtual AuthResult Authenticate(const std::string& id, const std::string& credential, bool create) = 0;
    // All entries of an authenticated account; false on a storage failure.
    virtual bool Read(const std::string& id, Entries& out) = 0;
    // Writes the given entries in one durable transaction, or none of them: an
    // update that would leave the account with more than maxEntries is refused.
    virtual UpdateResult Update(const std::string& id, const Entries& entries, size_t maxEntries) = 0;
};

}  // namespace Cloud
