#pragma once
#include "engine/core/World.h"

namespace Game::Scenes {

/// Registers every scene of the game ("testLogin", "MainScene", "InGame", "Dungeon").
void RegisterAll(Engine::World& world);

}  // namespace Game::Scenes
