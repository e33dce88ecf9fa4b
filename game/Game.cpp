/*
 * Gathers the game's scenes, systems, flags and run-end steps into the hooks the engine's
 * application runs, with an optional driver joined in. The driver is shared state: Hooks() copies
 * its flags and time cap at once, but its install and endRun are looked up when they run. A driver
 * must therefore be set before Hooks() is called, or its flags are left out.
 */
#include "game/Game.h"

#include <utility>

#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/replay/ReplayRun.h"
#include "game/scenes/Scenes.h"
#include "game/services/ServiceSetup.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/battle/BattleUi.h"
#include "game/ui/tutorial/TutorialInstall.h"
#include "game/userdata/Stores.h"

namespace Game {
namespace {
Driver& TheDriver() {
    static Driver driver;
    return driver;
}

// Stores open before anything else, and the driver comes last so that it finds the game's systems
// in place.
void InstallSystems(Engine::World& world, const Engine::Options& options) {
    UserData::Stores::Open();
    UserData::Stores::SaveAtFrameEnd(world);
    Services::Install(world);
    Services::Analytics::AnalyticsInit::Initialize();
    Gameplay::PlayCore::InstallPlayerTemplates();
    Gameplay::PlayCore::RegisterEnemyTemplates();
    Gameplay::PlayCore::InstallBosses();
    Ui::Battle::Install(world, options);
    Ui::Tutorial::Install(world);
    // Each driver callback may be empty, and calling an empty std::function throws, hence the
    // test.
    if (TheDriver().install) TheDriver().install(world, options);
}
}  // namespace

void SetDriver(Driver driver) { TheDriver() = std::move(driver); }

Engine::GameHooks Hooks() {
    Engine::GameHooks h;
    h.name = "tankfall";
    h.title = "Tankfall";
    h.flags = TheDriver().flags;
    h.flags.push_back(Engine::SettingFlag("--analytics", "FILE", "analytics.file", "write analytics events as JSON lines to FILE",
                            /*output=*/true));
    h.registerScenes = Scenes::RegisterAll;
    h.install = InstallSystems;
    h.firstScene = FirstScene();
    h.headlessTimeCap = TheDriver().headlessTimeCap;
    // The last saves reach the cloud before the run ends (and before the driver's word on it).
    h.endRun = [](Engine::World& world) {
        Services::FlushUploads();
        return TheDriver().endRun ? TheDriver().endRun(world) : 0;
    };
    h.awaitReplies = Services::AwaitReplies;
    // Values are JSON text, so the string none carries its own quotes while null stands bare.
    h.summaryKeys = {{"outcome", "\"none\""}, {"stage", "null"}, {"experience", "null"}};
    Replay::AddTo(h);
    return h;
}

// Takes the same InstallSystems path as the hooks, but without their flags, replay additions or
// end-of-run upload.
void Install(Engine::World& world, const Engine::Options& options) {
    Scenes::RegisterAll(world);
    InstallSystems(world, options);
}

const char* FirstScene() { return "testLogin"; }

}  // namespace Game
