#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Engine {

/// Key-value preference store: each key is one file `<data-dir>/prefs/<key>`
/// holding exactly the stored text. Keys are encoded so that no key can leave
/// that folder. Every write is atomic and durable (temp file, fsync, rename,
/// fsync of the folder).
class Prefs {
public:
    /// Sets the data directory (created on first write).
    static void SetDataDir(const std::string& dir);
    static const std::string& DataDir();
    static std::string PrefsDir();

    /// The data folder (and its prefs folder, when there) take new files.
    static bool Writable();
    /// Read-only: nothing under the data folder is written, renamed or removed
    /// (each such call fails quietly); reads go on. For a folder the run
    /// cannot write, so a store does not report every save it cannot make.
    static void SetReadOnly(bool readOnly);
    static bool ReadOnly();

    static bool HasKey(const std::string& key);
    /// What reading a key found: nothing stored, its text, or a stored entry
    /// that cannot be read (no permission, an I/O error, a folder in its place).
    struct ReadResult {
        enum class Status { Missing, Ok, Unreadable } status = Status::Missing;
        std::string text;
        /// Why it could not be read.
        std::string error;
    };
    static ReadResult Read(const std::string& key);
    /// The stored text; nullopt when missing or unreadable.
    static std::optional<std::string> Get(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    /// Returns false (and logs) when the write failed; the old text stays.
    /// With background writes the write is queued and true returned (a failure is logged later).
    static bool SetString(const std::string& key, const std::string& value);
    /// Writes the key; `done(ok)` runs on the caller's thread once the text is
    /// durable (ok) or the write failed (logged; the old text stays): at once
    /// without background writes, else from DeliverWritten() or Flush().
    static void SetStringThen(const std::string& key, const std::string& value, std::function<void(bool)> done);
    static bool SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Called after each key written by SetString (tests stop the world there
    /// to see what a process killed at that moment leaves on disk); nullptr: none.
    static void SetWriteObserver(std::function<void(const std::string& key)> observer);

    /// File name a key is stored under (encoded, inside PrefsDir()).
    static std::string EncodeKey(const std::string& key);
    static std::string FilePath(const std::string& key);

    /// Writes `text` to `path` atomically and durably. Used by the store and
    /// by anything else that keeps a local file.
    static bool WriteFileAtomic(const std::string& path, const std::string& text);
    /// Renames a file durably (the folder is synced). Needs no free space.
    static bool RenameFile(const std::string& from, const std::string& to, std::string& error);
    /// Background writes (the program turns them on; off by default, and
    /// always off in a build without threads): the keys' writes go to one
    /// writer thread, in order, and the caller does not wait for the disk.
    /// Reading a key sees its queued text; deleting, renaming and clearing
    /// wait for the queue first. Turning them off flushes.
    static void SetBackgroundWrites(bool on);
    static bool BackgroundWrites();
    /// Runs the completions of finished background writes (once a frame).
    static void DeliverWritten();
    /// Waits until every queued write is durable and runs their completions
    /// (exit, the application going to the background).
    static void Flush();
    /// Runs after every durable write of a key, on the thread that wrote it
    /// (a platform whose files need syncing to storage does it here).
    static void SetDurableHook(std::function<void(const std::string& path)> hook);

    /// Removes temporary files left in PrefsDir() by writers that were killed
    /// (their process is gone). Returns how many were removed.
    static int RemoveStaleTemporaries();
};

}  // namespace Engine
