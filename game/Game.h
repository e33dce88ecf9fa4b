#pragma once
#include <functional>
#include <vector>

#include "engine/app/Application.h"

namespace Game {

/// Something that plays the game from outside it (the bot). The game never
/// needs one; a program that has one sets it before asking for the hooks.
struct Driver {
    /// Its own flags, listed before the game's.
    std::vector<Engine::Flag> flags;
    /// Called last when the game's systems are installed.
    std::function<void(Engine::World&, const Engine::Options&)> install;
    /// Seconds a headless run may last (none: the engine's usual cap).
    std::function<double()> headlessTimeCap;
    /// The driver's exit code when the run ends (0: it is content).
    std::function<int(Engine::World&)> endRun;
};

/// Sets the driver of this program (replaces one set before); an empty
/// Driver removes it.
void SetDriver(Driver driver);

/// What the game plugs into the engine's application: its name, flags,
/// scenes, systems and summary keys (the window backend and asset root are
/// the program's).
Engine::GameHooks Hooks();

/// Registers the game's scenes, templates and systems in the world (tests).
void Install(Engine::World& world, const Engine::Options& options);

/// Scene the application starts in.
const char* FirstScene();

}  // namespace Game
