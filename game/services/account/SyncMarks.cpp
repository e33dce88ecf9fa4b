/*
 * Stores the sync state of each document in Prefs under the document's key plus a suffix, so it
 * survives between runs. The sign-in reads these marks to choose between sending and taking a
 * copy, and the upload code updates them as answers arrive.
 */
#include "game/services/account/SyncMarks.h"

#include <chrono>

#include "engine/io/Prefs.h"

namespace Account::SyncMarks {

namespace {
std::string UnsentKey(const std::string& key) { return key + ".unsent"; }
std::string BeforeSyncKey(const std::string& key) { return key + ".before-sync"; }
std::string VersionKey(const std::string& key) { return key + ".version"; }
std::string SavedAtKey(const std::string& key) { return key + ".saved-at"; }
}  // namespace

bool IsUnsent(const std::string& key) { return Engine::Prefs::HasKey(UnsentKey(key)); }

void MarkUnsent(const std::string& key) {
    // The key's presence is the mark, not its value, so repeated saves write it only once.
    if (!IsUnsent(key)) Engine::Prefs::SetString(UnsentKey(key), "1");
}

void ClearUnsent(const std::string& key) {
    if (IsUnsent(key)) Engine::Prefs::DeleteKey(UnsentKey(key));
}

void KeepBeforeSync(const std::string& key, const std::string& text) {
    Engine::Prefs::SetString(BeforeSyncKey(key), text);
}

std::string BeforeSync(const std::string& key) { return Engine::Prefs::GetString(BeforeSyncKey(key)); }

std::string Version(const std::string& key) { return Engine::Prefs::GetString(VersionKey(key)); }

void SetVersion(const std::string& key, const std::string& version) {
    if (Version(key) != version) Engine::Prefs::SetString(VersionKey(key), version);
}

int64_t SavedAt(const std::string& key) {
    const std::string text = Engine::Prefs::GetString(SavedAtKey(key));
    try {
        // stoll throws on text that is not a number or does not fit; both cases end as 0, which
        // means unknown.
        return text.empty() ? 0 : std::stoll(text);
    } catch (...) {
        return 0;
    }
}

void SetSavedAt(const std::string& key, int64_t millis) { Engine::Prefs::SetString(SavedAtKey(key), std::to_string(millis)); }

int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Account::SyncMarks
