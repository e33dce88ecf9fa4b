#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Ui::MainMenu::Shop {

/// The shop tab: offers paid by adverts, gold, gems and cash, one inner tab each.
PageSetup ShopPage();

}  // namespace Ui::MainMenu::Shop
