#pragma once
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/widgets/ControlId.h"

namespace Ui::Home {

/// The battle tab, where the menu opens: the next stage, the tank in use, the
/// chest slots and the stage button.
Ui::MainMenu::PageSetup BattlePage();

/// The battle page's PLAY, for a driver.
namespace Controls {
inline const Widgets::ControlId Play{"home.play"};
}  // namespace Controls

}  // namespace Ui::Home
