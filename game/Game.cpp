#include "game/Game.h"

#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/replay/ReplayRun.h"
#include "game/scenes/Scenes.h"
#include "game/services/ServiceSetup.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/battle/BattleUi.h"
#include "game/ui/tutorial/TutorialInstall.h"
#include "game/userdata/Stores.h"

namespace Game {
namespace {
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
    Autoplay::AutoPlayer::InstallIfRequested(world, options.headless);
}
}  // namespace

Engine::GameHooks Hooks() {
    Engine::GameHooks h;
    h.name = "tankfall";
    h.title = "Tankfall";
    h.flags = {
        Engine::SwitchFlag("--autoplay", "autoplay", "a bot plays the game"),
        Engine::SettingFlag("--analytics", "FILE", "analytics.file", "write analytics events as JSON lines to FILE",
                            /*output=*/true),
    };
    h.registerScenes = Scenes::RegisterAll;
    h.install = InstallSystems;
    h.firstScene = FirstScene();
    // The bot's battles each get the usual headless allowance.
    h.headlessTimeCap = [] { return Engine::HeadlessTimeCap * Autoplay::AutoPlayer::BattlesRequested(); };
    h.endRun = Autoplay::AutoPlayer::EndRun;
    h.summaryKeys = {{"outcome", "\"none\""}, {"stage", "null"}, {"experience", "null"}};
    Replay::AddTo(h);
    return h;
}

void Install(Engine::World& world, const Engine::Options& options) {
    Scenes::RegisterAll(world);
    InstallSystems(world, options);
}

const char* FirstScene() { return "testLogin"; }

}  // namespace Game
