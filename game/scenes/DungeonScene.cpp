/*
 * Builds the raid scene on the battle field it shares with the campaign, then adds the raid's
 * victory popup and manager. What needs wiring is created switched off, filled in, and switched on
 * at the end, popups before the manager.
 */
#include "game/scenes/DungeonScene.h"

#include "engine/audio/Audio.h"
#include "engine/ui/UiBuild.h"
#include "game/gameplay/dungeon/DungeonManager.h"
#include "game/gameplay/dungeon/DungeonWinReward.h"
#include "game/ui/battle/PauseMenu.h"
#include "game/ui/battle/PopupAnims.h"

namespace Game::Scenes {

Gameplay::PlayDungeon::DungeonManager* BuildDungeon(Engine::World& world) {
    Gameplay::PlayDungeon::DungeonManager::ChooseRaid();
    InGameScene s = BuildBattleField(world);
    s.gameType = Manager::GameType::Dungeon;
    // The type is set first because parts read it to tell a raid from the campaign. stageManager
    // and uiManager are still null here, so a part must not count on them.
    RunInGameParts(s);

    // Under the battle popups: the confetti fly over the victory popup.
    Engine::Ui::Canvas* popups = Engine::Ui::MakeCanvas("DungeonPopups", 90);
    popups->gameObject()->SetActive(false);
    Ui::Battle::GameWinPopupAnim* anim = nullptr;
    auto* win = Gameplay::PlayDungeon::MakeDungeonWinReward(popups->gameObject(), &anim);

    auto* holder = world.CreateObject("DungeonManager");
    // Off while the fields below are filled, so the manager does not start with them empty.
    holder->SetActive(false);
    holder->AddComponent<Engine::AudioSource>();
    auto* manager = holder->AddComponent<Gameplay::PlayDungeon::DungeonManager>();
    manager->spawnTankPosition = s.spawnTankPosition;
    manager->winGame = win;
    manager->gameWinPopupAnim = anim;
    manager->pauseMenu = world.FindObjectOfType<Ui::Battle::PauseMenu>(true);
    popups->gameObject()->SetActive(true);
    holder->SetActive(true);
    return manager;
}

void RegisterDungeon(Engine::World& world) {
    world.RegisterScene("Dungeon", [&world] { BuildDungeon(world); });
}

}  // namespace Game::Scenes
