#pragma once

namespace Engine {
class World;
}

namespace Ui::MainMenu {

/// Builds the main menu's frame: the currency bar, one page and one bottom tab
/// per registered page (MenuRegistry.h), the settings gear and the exit prompt.
void BuildMenuShell(Engine::World& world);

}  // namespace Ui::MainMenu
