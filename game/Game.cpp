#include "game/Game.h"

#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/sandbox/AutoPlayer.h"
#include "game/scenes/Scenes.h"
#include "game/services/ServiceSetup.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/ui/battle/BattleUi.h"
#include "game/userdata/Stores.h"

namespace Game {

void Install(Engine::World& world, const Engine::Options& options) {
    UserData::Stores::Open();
    Services::Install(world);
    Services::Analytics::AnalyticsInit::Initialize();
    Gameplay::PlayCore::InstallPlayerTemplates();
    Gameplay::PlayCore::RegisterEnemyTemplates();
    Gameplay::PlayCore::InstallBosses();
    Ui::Battle::Install(world, options);
    Scenes::RegisterAll(world, options);
    Sandbox::AutoPlayer::InstallIfRequested(world);
}

const char* FirstScene() { return "testLogin"; }

}  // namespace Game
