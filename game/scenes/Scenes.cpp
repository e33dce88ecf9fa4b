/*
 * Registers the game's scenes by name. The menu and login lambdas hold `world` by reference and
 * build on demand, so it must outlive the registrations.
 */
#include "game/scenes/Scenes.h"

#include "game/scenes/DungeonScene.h"
#include "game/sandbox/SandboxScenes.h"
#include "game/scenes/InGameScene.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/MainScene.h"

namespace Game::Scenes {

void RegisterAll(Engine::World& world) {
    RegisterInGame(world);
    RegisterDungeon(world);
    world.RegisterScene("MainScene", [&world] { BuildMainScene(world); });
    world.RegisterScene("testLogin", [&world] { BuildLoginScene(world); });
    Sandbox::RegisterSandboxScenes(world);
}

}  // namespace Game::Scenes
