#include "game/scenes/Scenes.h"

#include "engine/core/Camera.h"
#include "game/scenes/InGameScene.h"

namespace Game::Scenes {

void RegisterAll(Engine::World& world, const Engine::Options&) {
    RegisterInGame(world);
    world.RegisterScene("MainScene", [&world] {
        auto* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Engine::Camera>();
    });
}

}  // namespace Game::Scenes
