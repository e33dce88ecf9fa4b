/*
 * Deals with stored or synchronised text that cannot be used, on behalf of the DocumentStore
 * template. Broken stored text is renamed aside and broken synchronised text is copied to a file,
 * both under a time-stamped name from AsidePath. The remaining functions only log what the store
 * has decided.
 */
#include "game/userdata/DocumentStore.h"

#include <cstdio>
#include <filesystem>

#include "engine/time/DateTime.h"
#include "engine/io/Log.h"

namespace UserData::detail {

namespace {
/// "<store file>.<tag>-<UTC time>[-n]", a name not taken yet.
std::string AsidePath(const std::string& key, const std::string& tag) {
    // A tag of "corrupt" gives names ending like ".corrupt-20300102T030405Z"; UTC keeps them
    // independent of the device's time zone.
    const auto now = Engine::DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    const std::string base = Engine::Prefs::FilePath(key) + "." + tag + "-" + stamp;
    std::string path = base;
    std::error_code ec;
    // Files set aside within the same second get "-1", "-2" and so on. The search stops after 999
    // suffixes, and an error from exists() counts as "not there" and ends it too.
    for (int n = 1; std::filesystem::exists(path, ec) && n < 1000; ++n) path = base + "-" + std::to_string(n);
    return path;
}
}  // namespace

void ReportUnreadable(const std::string& key, const std::string& error) {
    Engine::Log::Error("Player data \"" + key + "\" exists but cannot be read (" + error +
                       "); playing on defaults, and it is not saved over until it can be read");
}

bool MoveAside(const std::string& key, const std::string& reason) {
    const std::string path = AsidePath(key, "corrupt");
    std::string error;
    // The result decides whether the store may write: after true the key counts as having nothing
    // stored, after false the store is blocked.
    if (Engine::Prefs::RenameFile(Engine::Prefs::FilePath(key), path, error)) {
        Engine::Log::Error("Player data \"" + key + "\" is unreadable (" + reason + "); kept it at " + path +
                           "; it is not used");
        return true;
    }
    Engine::Log::Error("Player data \"" + key + "\" is unreadable (" + reason + ") and could not be moved aside (" +
                       error + "); playing on defaults, and it is not saved over");
    return false;
}

void KeepCopy(const std::string& key, const std::string& text, const std::string& reason) {
    const std::string path = AsidePath(key, "sync-corrupt");
    // A failed copy changes only the wording of the log, since the local document is untouched
    // either way.
    const bool kept = Engine::Prefs::WriteFileAtomic(path, text);
    Engine::Log::Error("Synchronised \"" + key + "\" is unreadable (" + reason + "); " +
                       (kept ? "kept a copy at " + path : std::string("could not keep a copy")) +
                       "; the local document stays");
}

void ReportRefusedSave(const std::string& key) {
    Engine::Log::Warning("Player data \"" + key + "\" not saved: the stored document cannot be read");
}

void ReportReadableAgain(const std::string& key) {
    Engine::Log::Warning("Player data \"" + key +
                         "\" can be read again; its stored progress is back and changes made on defaults are dropped");
}

}  // namespace UserData::detail
