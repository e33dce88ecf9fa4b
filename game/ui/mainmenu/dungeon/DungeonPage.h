#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::DungeonMenu {

/// The raids tab: the raid group, and the raid panel with its popups.
Ui::MainMenu::PageSetup DungeonPage();

}  // namespace Ui::DungeonMenu
