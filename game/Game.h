#pragma once
#include "engine/app/Application.h"

namespace Game {

/// Registers the game's scenes, templates and systems in the world.
void Install(Engine::World& world, const Engine::Options& options);

/// Scene the application starts in.
const char* FirstScene();

}  // namespace Game
