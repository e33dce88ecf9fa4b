/*
 * Drives the menu tutorial as a state machine whose state is the stored step, so it carries on
 * across scene loads. Start runs HandleTutorial once per menu creation, and that picks hints and
 * moves the step by the highest stage reached. HandleSkill, HandleTank and HandleFight react to
 * the player's actions in between, each doing nothing unless the stored step is the one it
 * expects. The two kinds of call alternate: some steps are entered by an action and left at the
 * next menu start.
 */
#include "game/ui/tutorial/TutorialMainMenu.h"

#include "engine/core/World.h"
#include "game/services/account/AccountLogin.h"
#include "game/ui/tutorial/TutorialReport.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Tutorial {

using V = Services::Analytics::AnalyticsEventParamValue;
using UserData::TutorialDataBase;
using Step = UserData::TutorialMainMenuType;

namespace {
Engine::InstanceSlot<TutorialMainMenu>& TutorialMainMenuSlot() {
    static Engine::InstanceSlot<TutorialMainMenu> slot;
    return slot;
}
// Hint references may be unset, in which case the call does nothing.
void Show(Engine::GameObject* o, bool on = true) {
    if (o) o->SetActive(on);
}
void Set(Step step) { TutorialDataBase::SetTutorialMainMenu(step); }
}  // namespace

TutorialMainMenu* TutorialMainMenu::Instance() { return TutorialMainMenuSlot().Get(); }
void TutorialMainMenu::Awake() { TutorialMainMenuSlot().Set(this); }
void TutorialMainMenu::OnDestroy() { TutorialMainMenuSlot().Clear(this); }
void TutorialMainMenu::Start() { HandleTutorial(); }

// Handles one step per call and does not loop on to the next. With stage 12 reached and Fight
// stored, three menu starts are needed: Fight to UnlockDungeon, then to Quest, then to None.
void TutorialMainMenu::HandleTutorial() {
    const int h = UserData::UserDataBase::GetStageHighestLevel();
    switch (TutorialDataBase::GetTutorialMainMenu()) {
        case Step::FirstPlay: {
            // Stored before the battle loads, so that the next menu start continues at OpenChest
            // instead of sending the player into battle again.
            Set(Step::OpenChest);
            if (auto* account = Account::AccountLogin::Instance(); account && account->background)
                account->background->SetActive(false);
            // The first battle starts without showing the menu (a world
            // without the battle scene, a viewer or a tool, stays here).
            auto& world = Engine::World::Get();
            if (world.HasScene("InGame")) world.LoadScene("InGame");
            break;
        }
        case Step::OpenChest:
            // The hint needs stage 2 exactly, at least one chest and a clicked value of -1. The
            // step itself stays at OpenChest here.
            if (h == 2 && UserData::UserDataBase::GetCountChest() > 0 && UserData::UserDataBase::GetChestClicked() == -1) {
                Show(chest);
                Show(chestText);
            }
            break;
        case Step::UnlockSkill:
            if (h == 10) {
                Show(dungeon);
                Set(Step::UnlockDungeon);
            }
            Show(skill, false);
            Report(V::tutorial_unlock_skill, V::tutorial_upgrade_skill);
            Set(Step::UpgradeSkill);
            break;
        case Step::Tank:
            if (h == 10) {
                Show(dungeon);
                Set(Step::Fight);
            }
            Show(skill, false);
            Report(V::tutorial_tank, V::tutorial_upgrade_tank);
            Set(Step::UpgradeTank);
            break;
        // From Fight on the stages are "reached", not "exactly": a player who
        // passed stage 10 before getting here would otherwise stay at Fight.
        case Step::Fight:
            if (h >= 10) {
                Show(dungeon);
                Set(Step::UnlockDungeon);
            }
            Report(V::tutorial_fight, V::tutorial_unlock_dungeon);
            break;
        case Step::UnlockDungeon:
            // Stage 10 shows the raid hint again at each menu start; from 11 on the step moves to
            // Quest without a hint. Below 10 nothing is shown and the step stays.
            if (h == 10) Show(dungeon);
            else if (h >= 11) Set(Step::Quest);
            Report(V::tutorial_unlock_dungeon, V::tutorial_quest);
            break;
        case Step::Quest:
            if (h >= 12) Set(Step::None);
            break;
        default: break;  // None, UnlockTank, UpgradeSkill, UpgradeTank, or a value from a newer document
    }
}

// Leaves the step at UnlockSkill. HandleTutorial turns it into UpgradeSkill at a later menu start,
// and HandleTank does nothing until then.
void TutorialMainMenu::HandleSkill() {
    if (TutorialDataBase::GetTutorialMainMenu() != Step::UnlockSkill) return;
    Report(V::tutorial_claim_chest, V::tutorial_unlock_skill);
    Show(skill);
    Show(skillUpgradeIcon);
}

void TutorialMainMenu::HandleTank() {
    if (TutorialDataBase::GetTutorialMainMenu() != Step::UpgradeSkill) return;
    Report(V::tutorial_upgrade_skill, V::tutorial_tank);
    // The skill step is done: its hint gives way to the tank's.
    Show(skill, false);
    Show(skillUpgradeIcon, false);
    Show(tank);
    Show(tankUpgradeIcon);
    // HandleFight waits for UpgradeTank, which HandleTutorial stores when it next runs with Tank.
    Set(Step::Tank);
}

void TutorialMainMenu::HandleFight() {
    if (TutorialDataBase::GetTutorialMainMenu() != Step::UpgradeTank) return;
    Report(V::tutorial_upgrade_tank, V::tutorial_fight);
    Show(tank, false);
    Show(tankUpgradeIcon, false);
    Show(fightIcon);
    Show(fight);
    Set(Step::Fight);
}

void TutorialMainMenu::HandleEvent(int id) {
    static constexpr Step steps[] = {Step::UnlockSkill, Step::UnlockDungeon, Step::Quest,
                                     Step::None,        Step::Tank,          Step::Fight};
    // The bound must match the length of the table above; ids outside it leave the step alone.
    if (id < 0 || id >= 6) return;
    Set(steps[id]);
}

}  // namespace Ui::Tutorial
