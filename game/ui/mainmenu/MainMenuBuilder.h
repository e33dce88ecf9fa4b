#pragma once

namespace Engine {
class World;
}

namespace Ui::MainMenu {

/// Page order of the main menu's page view (and of the bottom tabs).
enum class MenuPage { Shop = 0, Skills = 1, Battle = 2, Chests = 3, Tanks = 4, Raids = 5, Map = 6 };

/// Builds the main menu: currency bar, pages, bottom tabs, the stage button,
/// the skill notice and the exit prompt.
void BuildMainMenu(Engine::World& world);

}  // namespace Ui::MainMenu
