/*
 * Opens the tutorial overlay over a frozen battle and stores the battle step. Start reads that
 * step and, unless it is None or ClaimChest, shows the chest hint and starts a one-second wait
 * ending in OpenTutorial, which stops game time and then runs onOpen. CloseTutorial has to follow,
 * or the battle stays frozen. The live component is reached through a slot filled in Awake and
 * cleared in OnDestroy.
 */
#include "game/ui/tutorial/TutorialGameplay.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ui/tutorial/TutorialReport.h"
#include "game/userdata/TutorialDataBase.h"

namespace Ui::Tutorial {

using Services::Analytics::AnalyticsEventParamValue;
using UserData::TutorialDataBase;
using UserData::TutorialInGameType;

namespace {
Engine::InstanceSlot<TutorialGameplay>& TutorialGameplaySlot() {
    static Engine::InstanceSlot<TutorialGameplay> slot;
    return slot;
}
}  // namespace

TutorialGameplay* TutorialGameplay::Instance() { return TutorialGameplaySlot().Get(); }

void TutorialGameplay::Awake() { TutorialGameplaySlot().Set(this); }
void TutorialGameplay::OnDestroy() { TutorialGameplaySlot().Clear(this); }

void TutorialGameplay::Start() {
    const auto step = TutorialDataBase::GetTutorialInGame();
    if (step == TutorialInGameType::None || step == TutorialInGameType::ClaimChest) return;
    StartSequence(OpenByTime(1000));
    if (chestTutorial) chestTutorial->SetActive(true);
}

Engine::Sequence TutorialGameplay::OpenByTime(int time) {
    co_await Engine::Seconds(time / 1000.0);
    OpenTutorial();
}

Engine::Sequence TutorialGameplay::OpenByDelayTime(int time) {
    co_await Engine::RealSeconds(time / 1000.0);
    OpenTutorial();
}

void TutorialGameplay::OpenTutorial() {
    if (tutorial) tutorial->SetActive(true);
    // A wait from OpenByTime that is still pending now stands still until the scale is raised
    // again; one from OpenByDelayTime runs on.
    Engine::Time::SetTimeScale(0);
    if (onOpen) onOpen();
}

void TutorialGameplay::CloseTutorial() {
    // The scale becomes exactly 1, whatever it was before the overlay opened.
    Engine::Time::SetTimeScale(1);
    if (tutorial) tutorial->SetActive(false);
}

void TutorialGameplay::EndTutorial() { TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::OpenChest); }

void TutorialGameplay::SetTypeTutorial(TutorialInGameType type) { TutorialDataBase::SetTutorialInGame(type); }

// Report gets the previous case's value and then this one's, so id 2 passes tutorial_switch_skill
// and tutorial_timeout. The stored step is not checked against the id.
void TutorialGameplay::SetType(int id) {
    using V = AnalyticsEventParamValue;
    switch (id) {
        case 0:
            SetTypeTutorial(TutorialInGameType::Moving);
            ReportStart(V::tutorial_moving);
            break;
        case 1:
            SetTypeTutorial(TutorialInGameType::Skill);
            Report(V::tutorial_moving, V::tutorial_switch_skill);
            break;
        case 2:
            SetTypeTutorial(TutorialInGameType::Timeout);
            Report(V::tutorial_switch_skill, V::tutorial_timeout);
            break;
        case 3:
            SetTypeTutorial(TutorialInGameType::ClaimChest);
            Report(V::tutorial_timeout, V::tutorial_claim_chest);
            break;
        // With None stored, Start returns at once in later battles. This case sends no report.
        case 4: SetTypeTutorial(TutorialInGameType::None); break;
        default: break;
    }
}

}  // namespace Ui::Tutorial
