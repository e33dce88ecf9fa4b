#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Raid {

/// The raids tab: the raid group, and the raid panel with its popups.
Ui::MainMenu::PageSetup RaidPage();

}  // namespace Ui::Raid
