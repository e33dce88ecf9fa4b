#include "game/userdata/Stores.h"

#include "engine/core/Log.h"
#include "game/userdata/StoreAccess.h"

namespace UserData::Stores {

void Open() {
    if (int removed = Engine::Prefs::RemoveStaleTemporaries())
        Engine::Log::Info(Engine::Log::Str("Removed ", removed, " unfinished save file(s) left by an earlier run"));
    detail::DataStore().Probe();
    detail::SoundStore().Probe();
    detail::TutorialStore().Probe();
    detail::DungeonStore().Probe();
    detail::OfflineRewardStore().Probe();
}

void UnloadAll() {
    detail::DataStore().Unload();
    detail::SoundStore().Unload();
    detail::TutorialStore().Unload();
    detail::DungeonStore().Unload();
    detail::OfflineRewardStore().Unload();
}

}  // namespace UserData::Stores
