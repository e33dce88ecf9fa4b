#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::TankMenu {

/// The tanks tab: every tank of the table, owned or not.
Ui::MainMenu::PageSetup TankPage();

}  // namespace Ui::TankMenu
