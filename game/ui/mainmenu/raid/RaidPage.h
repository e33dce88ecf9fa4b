#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Raid {

/// Stage after which boss raids open.
inline constexpr int UnlockAfterStage = 10;

/// The raids tab.
Ui::MainMenu::PageSetup RaidPage();

}  // namespace Ui::Raid
