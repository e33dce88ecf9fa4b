#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Campaign {

/// The map tab: every stage of the campaign and how far the player got.
Ui::MainMenu::PageSetup MapPage();

}  // namespace Ui::Campaign
