#pragma once
#include "engine/app/Options.h"
#include "engine/core/World.h"

namespace Game::Scenes {

/// Registers "MainScene", "InGame", "Dungeon" and "testLogin".
void RegisterAll(Engine::World& world, const Engine::Options& options);

}  // namespace Game::Scenes
