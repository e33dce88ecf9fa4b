/*
 * Describes the offline reward's menu button: the notice is worked out from the amounts due
 * whenever it is asked for, and the popup and the timer come from the controller's builders.
 */
#include "game/ui/mainmenu/offline/OfflineRewardButton.h"

#include "game/ui/mainmenu/offline/OfflineRewardController.h"

namespace Ui::Offline {

Ui::MainMenu::MenuButtonSetup OfflineRewardButton() {
    return {.name = MenuName,
            .icon = "icon_offline",
            .caption = "OFFLINE",
            .page = "Battle",
            .order = 20,
            .popup = [](Ui::MainMenu::PageContext&, Engine::GameObject* layer) -> Ui::Popup* {
                return MakeOfflineReward(layer);
            },
            .notice = [] { return CurrentAmountsDue().claimable(); },
            .decorate = AddOfflineTimeView};
}

}  // namespace Ui::Offline
