#pragma once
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

    static bool HasKey(const std::string& key);
    static std::optional<std::string> Get(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    /// Returns false (and logs) when the write failed; the old text stays.
    static bool SetString(const std::string& key, const std::string& value);
    static bool SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// File name a key is stored under (encoded, inside PrefsDir()).
    static std::string EncodeKey(const std::string& key);
    static std::string FilePath(const std::string& key);

    /// Writes `text` to `path` atomically and durably. Used by the store and
    /// by anything else that keeps a local file.
    static bool WriteFileAtomic(const std::string& path, const std::string& text);
};

}  // namespace Engine
