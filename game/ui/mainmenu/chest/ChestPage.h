#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Chest {

/// The chests tab: the four chest slots.
Ui::MainMenu::PageSetup ChestPage();

}  // namespace Ui::Chest
