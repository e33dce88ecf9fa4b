#pragma once
// The menu tutorial's scene content: the hint objects over the real controls
// and what moves the steps on (the save changes those controls make).
namespace Engine {
class World;
}

namespace Ui::Tutorial {

/// Builds the menu tutorial into the menu scene.
void BuildMenuTutorial(Engine::World& world);

}  // namespace Ui::Tutorial
