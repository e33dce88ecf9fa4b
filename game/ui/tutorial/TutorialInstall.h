#pragma once
namespace Engine {
class World;
}

namespace Ui::Tutorial {

/// Adds the tutorials, the menu unlocks and the sliding notice to the battle
/// and menu scenes.
void Install(Engine::World& world);

}  // namespace Ui::Tutorial
