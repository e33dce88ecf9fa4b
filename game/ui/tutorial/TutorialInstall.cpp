/*
 * Registers the builders that add the tutorial objects to the battle and menu scenes. The builders
 * run through callbacks handed to the scenes, while the setting is read directly in Install.
 */
#include "game/ui/tutorial/TutorialInstall.h"

#include "engine/settings/Settings.h"
#include "game/scenes/InGameScene.h"
#include "game/scenes/MainScene.h"
#include "game/ui/tutorial/BattleTutorialView.h"
#include "game/ui/tutorial/HandleUiMainMenu.h"
#include "game/ui/tutorial/MenuTutorialView.h"
#include "game/ui/tutorial/TutorialNotice.h"
#include "game/userdata/TutorialDataBase.h"

namespace Ui::Tutorial {

namespace {
const Engine::SwitchSetting Done{
    {.key = "tutorial.done", .help = "start as a player who has finished both tutorials"}};
}  // namespace

void Install(Engine::World&) {
    // Overwrites whatever steps were stored. With None in both, TutorialGameplay::Start returns
    // early and TutorialMainMenu::HandleTutorial falls through to its default case.
    if (Done.Get()) {
        UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
        UserData::TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::None);
    }
    Game::Scenes::AddInGamePart("tutorial", [](Game::Scenes::InGameScene& s) { BuildBattleTutorial(s); });
    Game::Scenes::AddMainScenePart("tutorial", [](Engine::World& world) {
        BuildMenuUnlocks(world);
        BuildMenuTutorial(world);
        BuildNoticeView();
    });
}

}  // namespace Ui::Tutorial
