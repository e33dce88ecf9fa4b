#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Home {

/// The battle tab, where the menu opens: the next stage, the tank in use, the
/// chest slots and the stage button.
Ui::MainMenu::PageSetup BattlePage();

}  // namespace Ui::Home
