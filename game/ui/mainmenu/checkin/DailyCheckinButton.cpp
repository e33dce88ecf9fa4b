/*
 * Describes the check-in button to the menu as data and callbacks, and makes it pulse:
 * AddNoticePulse, the decorate step, puts a NoticePulse on the button, which copies the notice
 * mark's state into an animator flag.
 */
#include "game/ui/mainmenu/checkin/DailyCheckinButton.h"

#include "engine/core/GameObject.h"
#include "game/ui/mainmenu/checkin/DailyCheckinController.h"
#include "game/ui/mainmenu/checkin/DailyCheckinRules.h"
#include "game/ui/widgets/ButtonAnimator.h"
#include "game/ui/widgets/NoticeMark.h"

namespace Ui::CheckIn {

void NoticePulse::LateUpdate() {
    const bool want = mark && mark->shown();
    // _on keeps the last value sent, so SetBool runs only on a change; without an animator _on
    // stays as it was.
    if (want == _on || !animator) return;
    _on = want;
    animator->SetBool("ScaleLoop", want);
}

void AddNoticePulse(Engine::GameObject* button) {
    auto* pulse = button->AddComponent<NoticePulse>();
    pulse->mark = button->GetComponent<Ui::Widgets::NoticeMark>();
    pulse->animator = button->AddComponent<Ui::Widgets::ButtonAnimator>();
}

Ui::MainMenu::MenuButtonSetup DailyCheckinButton() {
    return {.name = MenuName,
            .icon = "icon_checkin",
            .caption = "CHECK-IN",
            .page = "Battle",
            .order = 10,
            .popup = [](Ui::MainMenu::PageContext&, Engine::GameObject* layer) -> Ui::Popup* {
                return MakeDailyCheckin(layer);
            },
            .notice = [] { return IsDailyClaimWaiting(); },
            .decorate = AddNoticePulse};
}

}  // namespace Ui::CheckIn
