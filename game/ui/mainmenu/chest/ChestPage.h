#pragma once
#include "game/ui/mainmenu/chest/ChestView.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::Chest {

/// The chests tab: the four chest slots, large.
Ui::MainMenu::PageSetup ChestPage();

/// The four chest slots under `parent`, with the chest tooltip on the menu's
/// popup layer (one for every page that shows slots).
ChestView* MakeChestSlots(Ui::MainMenu::PageContext& ctx, Engine::GameObject* parent, const ChestViewSetup& setup);

}  // namespace Ui::Chest
