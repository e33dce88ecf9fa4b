#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Backend.h"
#include "engine/app/Options.h"

namespace Engine {

class World;

/// What the game plugs into the application loop.
struct GameHooks {
    /// The program's name, in messages and `--help`; also the data folder's name.
    std::string name = "game";
    /// The window's title (the name when empty).
    std::string title;
    /// The game's own flags, added to the engine's.
    std::vector<Flag> flags;
    /// Registers the scenes (also used by `--help` to list them).
    std::function<void(World&)> registerScenes;
    /// Called once the command line is checked, before the engine's services
    /// start: may change the options (a replay's data folder and settings). A
    /// non-empty answer stops the run with that message and exit code 2.
    std::function<std::string(Options&)> prepare;
    /// Registers templates and systems; called once the world exists, after the scenes.
    std::function<void(World&, const Options&)> install;
    /// Scene to load when --scene is not given.
    std::string firstScene;
    /// The game's keys of the summary line with their JSON values before the
    /// run reports them; they follow "scene", in this order.
    std::vector<std::pair<std::string, std::string>> summaryKeys;
    /// Wraps the backend the run chose, before it opens (a replay drives the frames through it).
    std::function<std::unique_ptr<Backend>(std::unique_ptr<Backend>)> wrapBackend;
    /// Called when the loop has ended, before the world goes. A non-zero result
    /// is an exit code of the game's (the smallest code that applies is returned).
    std::function<int(World&)> endRun;
    /// Makes the window backend (nullptr when the build has none).
    std::function<std::unique_ptr<Backend>()> makeWindowBackend;
    /// Seconds a headless run may last when neither --seconds nor --frames is
    /// given; none means HeadlessTimeCap. Asked once the settings are read.
    std::function<double()> headlessTimeCap;
    /// Headless runs: called before each frame; blocks while the game waits
    /// for an answer from outside (the network), so the frame clock never runs
    /// ahead of it. False ends the run (the game has logged why, as an error).
    std::function<bool()> awaitReplies;
    /// Default asset root (the source tree's assets folder).
    std::string defaultAssets = "assets";
};

/// Exit codes of RunApplication.
enum ExitCode : int {
    ExitDone = 0,
    ExitCannotStart = 1,  // no display, a backend that failed, a failed screenshot
    ExitUsage = 2,        // bad command line or unreadable input named on it
    ExitDiverged = 3,     // a replay played back differently (the game reports it through endRun)
    ExitErrors = 4,       // a headless run logged errors (assets, save documents)
    ExitTimeCap = 5,      // a headless run stopped at the time cap
};

/// Seconds a headless run without --seconds or --frames may last.
constexpr double HeadlessTimeCap = 600;
/// Where the wall clock of a headless run starts when --clock is not given.
constexpr const char* HeadlessClockStart = "2026-01-01T00:00:00Z";

/// Runs the game: parses the command line, sets up the engine services,
/// runs frames until the limit or a quit, prints the JSON summary line.
/// Returns the process exit code (see ExitCode).
int RunApplication(const std::vector<std::string>& args, const GameHooks& hooks);

/// The `--help` text: flags, scenes, settings and exit codes.
std::string UsageText(const GameHooks& hooks);

/// Default data folder: $XDG_DATA_HOME/<name> or ~/.local/share/<name>.
std::string DefaultDataDir(const std::string& name);

}  // namespace Engine
