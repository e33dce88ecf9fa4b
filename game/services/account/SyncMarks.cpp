#include "game/services/account/SyncMarks.h"

#include "engine/io/Prefs.h"

namespace Account::SyncMarks {

namespace {
std::string UnsentKey(const std::string& key) { return key + ".unsent"; }
std::string BeforeSyncKey(const std::string& key) { return key + ".before-sync"; }
}  // namespace

bool IsUnsent(const std::string& key) { return Engine::Prefs::HasKey(UnsentKey(key)); }

void MarkUnsent(const std::string& key) {
    if (!IsUnsent(key)) Engine::Prefs::SetString(UnsentKey(key), "1");
}

void ClearUnsent(const std::string& key) {
    if (IsUnsent(key)) Engine::Prefs::DeleteKey(UnsentKey(key));
}

void KeepBeforeSync(const std::string& key, const std::string& text) {
    Engine::Prefs::SetString(BeforeSyncKey(key), text);
}

std::string BeforeSync(const std::string& key) { return Engine::Prefs::GetString(BeforeSyncKey(key)); }

}  // namespace Account::SyncMarks
