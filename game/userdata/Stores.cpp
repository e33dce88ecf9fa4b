#include "game/userdata/Stores.h"

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/core/World.h"
#include "game/userdata/StoreAccess.h"

namespace UserData {

namespace {
bool deferred = false;

/// Puts the stores' writes off from the start of a frame to its end, and
/// reports the writes that became durable since the last frame.
class FrameSaves : public Engine::System {
public:
    void BeginFrame() override {
        deferred = true;
        Engine::Prefs::DeliverWritten();
    }
    void EndFrame() override {
        deferred = false;
        Stores::Flush();
    }
    /// A scene change writes at once what the leaving scene changed.
    void OnSceneUnloading() override { Stores::Flush(); }
    ~FrameSaves() override {
        deferred = false;
        Stores::Flush();
        Engine::Prefs::Flush();
    }
};
}  // namespace

bool detail::SavesDeferred() { return deferred; }

namespace Stores {

void Open() {
    if (int removed = Engine::Prefs::RemoveStaleTemporaries())
        Engine::Log::Info(Engine::Log::Str("Removed ", removed, " unfinished save file(s) left by an earlier run"));
    detail::DataStore().Probe();
    detail::SoundStore().Probe();
    detail::TutorialStore().Probe();
    detail::DungeonStore().Probe();
    detail::OfflineRewardStore().Probe();
}

void SaveAtFrameEnd(Engine::World& world) {
    // A second call for the same world finds the system and adds nothing.
    if (!world.GetSystem<FrameSaves>()) world.AddOwnedSystem<FrameSaves>();
}

void Flush() {
    detail::DataStore().Flush();
    detail::SoundStore().Flush();
    detail::TutorialStore().Flush();
    detail::DungeonStore().Flush();
    detail::OfflineRewardStore().Flush();
}

void UnloadAll() {
    detail::DataStore().Unload();
    detail::SoundStore().Unload();
    detail::TutorialStore().Unload();
    detail::DungeonStore().Unload();
    detail::OfflineRewardStore().Unload();
}

}  // namespace Stores
}  // namespace UserData
