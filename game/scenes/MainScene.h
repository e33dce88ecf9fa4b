#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

/// The main menu scene "MainScene".
void BuildMainScene(Engine::World& world);

}  // namespace Game::Scenes
