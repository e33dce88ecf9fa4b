#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Backend.h"
#include "engine/app/Options.h"

namespace Engine {

class World;

/// What the game plugs into the application loop.
struct GameHooks {
    /// Registers scenes, templates and systems; called once the world exists.
    std::function<void(World&, const Options&)> install;
    /// Scene to load when --scene is not given.
    std::string firstScene;
    /// Makes the window backend (nullptr when the build has none).
    std::function<std::unique_ptr<Backend>()> makeWindowBackend;
    /// Default asset root (the source tree's assets folder).
    std::string defaultAssets = "assets";
};

/// Runs the game: parses the command line, sets up the engine services,
/// runs frames until the limit or a quit, prints the JSON summary line.
/// Returns the process exit code (2 for bad flags or paths).
int RunApplication(const std::vector<std::string>& args, const GameHooks& hooks);

/// Default data folder: $XDG_DATA_HOME/tankfall or ~/.local/share/tankfall.
std::string DefaultDataDir();

}  // namespace Engine
