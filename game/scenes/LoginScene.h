#pragma once

namespace Engine {
class World;
}

namespace Game::Scenes {

/// "testLogin": the loading screen with the sign-in component and the cloud
/// error popup (both persistent; later copies remove themselves).
void BuildLoginScene(Engine::World& world);

}  // namespace Game::Scenes
