#pragma once
#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace Game::Scenes {

/// A piece of the main menu owned by another area (the tutorials, the
/// unlock covers). Parts run in the order they were added, after the menu
/// shell is built.
using MainScenePart = std::function<void(Engine::World&)>;
/// Adds (or replaces, by name) a part of every "MainScene" build.
void AddMainScenePart(const std::string& name, MainScenePart part);
void RemoveMainScenePart(const std::string& name);

/// The main menu scene "MainScene".
void BuildMainScene(Engine::World& world);

}  // namespace Game::Scenes
