#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::MainMenu::Shop {

/// The shop tab: coins, gems, chests and skill cards on offer.
PageSetup ShopPage();

}  // namespace Ui::MainMenu::Shop
