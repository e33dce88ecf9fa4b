/*
 * Stops play behind the pause popup in two steps: game state and skill release at once, the time
 * scale half a second later through the sequence held in _freeze. InActive cancels that sequence,
 * then sets time, game state and skills running again. _pauseAllowed, fixed in Setup, decides
 * whether the button may ever show.
 */
#include "game/ui/battle/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/GameState.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/ui/battle/BattleUiServices.h"

namespace Ui::Battle {

void PauseMenu::Setup() {
    _pauseAllowed = BattleUiServices::GetStageHighestLevel() > 1;
    if (pause) pause->SetActive(_pauseAllowed);
}

void PauseMenu::Active() {
    Popup::Active();
    Manager::GameState::StopGame();
    if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->canBeReleaseSkill = false;
    if (_freeze) StopSequence(_freeze);
    _freeze = StartSequence(FreezeLater());
}

Engine::Sequence PauseMenu::FreezeLater() {
    co_await Engine::Seconds(0.5);
    Engine::Time::SetTimeScale(0);
}

void PauseMenu::InActive() {
    // A resume inside the first half second must not freeze the game afterwards.
    if (_freeze) StopSequence(_freeze);
    _freeze = 0;
    Engine::Time::SetTimeScale(1);
    Manager::GameState::ResumeGame();
    if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->CanReleaseSkill();
    Popup::InActive();
}

void PauseMenu::SetPause() { Engine::Time::SetTimeScale(0); }
void PauseMenu::SetResume() { Engine::Time::SetTimeScale(1); }

void PauseMenu::BackToMain() {
    // The popup may have set the scale to 0, and this path does not go through InActive.
    Engine::Time::SetTimeScale(1);
    Engine::World::Get().LoadScene("MainScene");
}

void PauseMenu::SetActivePause(bool active) {
    // The first stage has no pause for the whole battle, revives included.
    if (pause) pause->SetActive(active && _pauseAllowed);
    // Taking the button away also closes an open popup, so play does not stay stopped.
    if (!active && isShown()) InActive();
}

bool PauseMenu::pauseButtonShown() const { return pause && pause->activeSelf(); }

}  // namespace Ui::Battle
