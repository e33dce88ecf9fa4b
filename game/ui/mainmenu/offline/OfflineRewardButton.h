#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Offline {

/// The offline reward button on the battle page: the timer of the gathered
/// time, its notice while coins or cards wait, and the popup it opens.
::Ui::MainMenu::MenuButtonSetup OfflineRewardButton();

/// The key of the offline reward's page button.
inline constexpr const char* MenuName = "OfflineReward";

}  // namespace Ui::Offline
