#pragma once
#include "engine/app/Application.h"

namespace Game {

/// What the game plugs into the engine's application: its name, flags,
/// scenes, systems and summary keys (the window backend and asset root are
/// the program's).
Engine::GameHooks Hooks();

/// Registers the game's scenes, templates and systems in the world (tests).
void Install(Engine::World& world, const Engine::Options& options);

/// Scene the application starts in.
const char* FirstScene();

}  // namespace Game
