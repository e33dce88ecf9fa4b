#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Campaign {

/// The battle tab (the menu's home): the next stage, the tank in use, the
/// chest slots and the stage button.
Ui::MainMenu::PageSetup BattlePage();
/// The map tab: every stage of the campaign and how far the player got.
Ui::MainMenu::PageSetup MapPage();

}  // namespace Ui::Campaign
