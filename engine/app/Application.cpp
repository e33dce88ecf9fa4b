/*
 * Runs a game from its command line to its exit code. RunApplication parses and checks the
 * options, sets up the process-wide services (log, resources, preferences, clock, random numbers)
 * and puts the run's state into one Run object. StartRun then opens the backend and loads the
 * first scene, RunFrame is repeated until it returns false, and EndRun tears everything down and
 * prints a JSON summary. The clock service holds a plain pointer into Run, so it must be reset
 * before Run is destroyed.
 */
#include "engine/app/Application.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/time/DateTime.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/Text.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {
// StartRun reads both insets once, after the command line settings have been applied.
const NumberSetting SafeTop{{.key = "screen.safeTop", .fallback = 0, .min = 0, .max = 1000,
                             .help = "pixels at the top kept clear of UI (a notch)"}};
const NumberSetting SafeBottom{{.key = "screen.safeBottom", .fallback = 0, .min = 0, .max = 1000,
                                .help = "pixels at the bottom kept clear of UI (a home bar)"}};
// Parsing and the help text both build their parser here, so the flags a game adds are accepted
// and listed alike.
OptionParser ParserFor(const GameHooks& hooks) {
    OptionParser parser;
    for (const Flag& f : hooks.flags) parser.Add(f);
    return parser;
}

// A file the run will write: its folder must exist and take files, and the
// path must not name a folder.
std::string CheckOutputPath(const std::string& flag, const std::string& path) {
    // The error_code overloads make a failed lookup count as "not a folder" instead of throwing.
    std::error_code ec;
    fs::path p(path);
    if (fs::is_directory(p, ec)) return flag + ": '" + path + "' is a folder";
    // A bare file name such as "shot.png" has an empty parent path, which stands for the current
    // folder.
    fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    if (!fs::is_directory(dir, ec)) return flag + ": folder '" + dir.string() + "' does not exist";
    if (::access(dir.c_str(), W_OK) != 0) return flag + ": folder '" + dir.string() + "' is not writable";
    return "";
}
}  // namespace

// An empty variable counts as unset. With HOME=/home/me and the name "tanks" the result is
// /home/me/.local/share/tanks; with neither variable it is "tanks-data", relative to the current
// folder.
std::string DefaultDataDir(const std::string& name) {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / name).string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share" / name).string();
    return name + "-data";
}

std::string UsageText(const GameHooks& hooks) {
    std::string scenes;
    {
        // A throwaway world, just to collect the scene names. For --help this happens before asset
        // roots, data folder or backend are set up, so registerScenes has to work without them.
        World world;
        if (hooks.registerScenes) hooks.registerScenes(world);
        for (const std::string& s : world.SceneNames()) scenes += (scenes.empty() ? "" : ", ") + s;
    }
    std::ostringstream os;
    // The exit codes in this text are written by hand and must be kept in step with the constants
    // the run returns.
    os << "Usage: " << hooks.name << " [options]\n"
       << ParserFor(hooks).FlagLines() << "\nScenes: " << (scenes.empty() ? "(none)" : scenes)
       << (hooks.firstScene.empty() ? "" : " (first: " + hooks.firstScene + ")") << "\n"
       << "\nHeadless runs stop after " << HeadlessTimeCap
       << " s (the bot: that for each battle it is to play) unless --seconds or --frames is given;\n"
       << "their wall clock starts at --clock, or at " << HeadlessClockStart << ", and advances with game time.\n"
       << "\nSettings (--set KEY=VALUE):\n"
       << Settings::Describe()
       << "\nExit codes (when several apply, the smallest):\n"
          "  0  done\n"
          "  1  could not start (no display, no window backend) or the screenshot failed\n"
          "  2  bad command line, setting or unreadable input named on it\n"
          "  3  a replay played back differently from its recording\n"
          "  4  a headless run logged errors (assets, save documents); the summary's \"errors\" counts them\n"
          "  5  a headless run stopped at the time cap, or the game reports that its run did not finish\n";
    return os.str();
}

namespace {
// One run's state between its start, its frames and its end (on the web the
// frames are the browser's callbacks, so none of it may live on a stack).
struct Run {
    explicit Run(const GameHooks& h) : hooks(h) {}
    // A copy, not a reference, because in the browser the frames go on after the caller's stack is
    // gone.
    GameHooks hooks;
    Options opt;
    std::optional<InputScript> script;
    // The clock service is given a plain pointer to this object, so Clock::Set(nullptr) has to
    // come before the Run is destroyed.
    std::unique_ptr<ManualClock> manualClock;
    std::unique_ptr<Backend> backend;
    // Declared after the backend, so that when a failed start destroys the Run, the world goes
    // first.
    std::unique_ptr<World> world;
    int exitCode = ExitDone;
    int gameExitCode = 0;
    long long frames = 0;
    double seconds = 0;
    // Set when the default cap ended the run; timeCapped below only says that the cap is in force.
    bool capped = false;
    double timeCap = HeadlessTimeCap;
    // A negative limit, here and in secondLimit, means no limit.
    long long frameLimit = -1;
    double secondLimit = -1;
    bool timeCapped = false;
};

// Opens the backend, audio and the world with its first scene; ExitDone or the code to leave with.
int StartRun(Run& r) {
    const GameHooks& hooks = r.hooks;
    Options& opt = r.opt;
    std::string error;
    auto usageError = [&](const std::string& msg) {
        std::cerr << hooks.name << ": " << msg << "\nTry '" << hooks.name << " --help'.\n";
        return static_cast<int>(ExitUsage);
    };
    std::unique_ptr<Backend>& backend = r.backend;
    if (opt.headless) {
        // Headless runs draw nothing, unless a screenshot of the last frame is wanted.
        if (opt.screenshotFile.empty()) backend = std::make_unique<HeadlessBackend>();
        else backend = std::make_unique<HeadlessRenderBackend>();
        // There is no window to take a size from, so the logical size follows from the window size
        // in the options.
        int lw = 540, lh = 960;
        LogicalSizeFor(opt.windowWidth, opt.windowHeight, lw, lh);
        Screen::SetSize(lw, lh);
    } else {
        if (!hooks.makeWindowBackend) {
            std::cerr << hooks.name << ": this build has no window backend; run with --headless\n";
            return ExitCannotStart;
        }
#ifndef __EMSCRIPTEN__
        const char* disp = std::getenv("DISPLAY");
        const char* way = std::getenv("WAYLAND_DISPLAY");
        // Either variable is enough, and an empty one counts as unset. Testing before the backend
        // is created gives a message that names the remedy.
        if ((!disp || !*disp) && (!way || !*way)) {
            std::cerr << hooks.name
                      << ": no display found (DISPLAY is not set). To play, run it on a desktop;\n"
                         "to run without a window, add --headless (for example: --headless --seconds 60).\n";
            return ExitCannotStart;
        }
#endif
        backend = hooks.makeWindowBackend();
    }
    // The wrapper takes ownership before Init, so it sees the whole life of the backend it wraps.
    if (hooks.wrapBackend) backend = hooks.wrapBackend(std::move(backend));
    if (!backend->Init(opt, error)) {
        std::cerr << hooks.name << ": " << error << "\n";
        if (!opt.headless) std::cerr << "To run without a window, add --headless.\n";
        return ExitCannotStart;
    }
    Screen::SetSafeInsets({.top = static_cast<float>(SafeTop.Get()), .bottom = static_cast<float>(SafeBottom.Get())});
    Audio::Init(opt.headless);

    // Asked only now, when the settings are applied and prepare has run, so the hook's answer can
    // depend on both.
    r.timeCap = hooks.headlessTimeCap ? hooks.headlessTimeCap() : HeadlessTimeCap;
    r.world = std::make_unique<World>();
    World& world = *r.world;
    world.AddOwnedSystem<InputSystem>();
    Ui::UiSystem::Ensure(world);  // the UI sees touches before gameplay
    if (hooks.registerScenes) hooks.registerScenes(world);
    // Comes before LoadScene, so whatever the game installs is already in the world when its first
    // scene loads.
    if (hooks.install) hooks.install(world, opt);
    std::string first = opt.scene.empty() ? hooks.firstScene : opt.scene;
    // Scene names are known only after registration, so this mistake on the command line surfaces
    // late, and the audio and world opened by then are closed by hand.
    if (!world.HasScene(first)) {
        Audio::Shutdown();
        r.world.reset();
        return usageError("unknown scene '" + first + "'");
    }
    world.LoadScene(first);

    // With both --frames and --seconds, whichever is reached first ends the run. The default cap
    // applies only to a headless run with neither.
    if (opt.frames) r.frameLimit = *opt.frames;
    r.secondLimit = opt.seconds ? *opt.seconds : -1;
    r.timeCapped = r.frameLimit < 0 && r.secondLimit < 0 && opt.headless;
    if (r.timeCapped) r.secondLimit = r.timeCap;
    return ExitDone;
}

// One frame; false when the run is over.
bool RunFrame(Run& r) {
    World& world = *r.world;
    // Tested before the frame, so --frames 0 runs none and --frames 3 stops on the fourth call.
    if (r.frameLimit >= 0 && r.frames >= r.frameLimit) return false;
    // The small tolerance absorbs rounding: sixty steps of 1/60 s may add up to just under 1, and
    // --seconds 1 would otherwise run a 61st frame.
    if (r.secondLimit >= 0 && r.seconds + 1e-9 >= r.secondLimit) {
        // Stopping at a length the user asked for is a normal end; only the default cap is
        // reported.
        r.capped = r.timeCapped;
        return false;
    }
    if (!r.backend->PumpEvents(world)) return false;
    if (world.QuitRequested()) return false;
    // The hook ends a headless run by returning false; window runs do not ask it.
    if (r.opt.headless && r.hooks.awaitReplies && !r.hooks.awaitReplies()) return false;
    double dt = r.backend->FrameSeconds();
    // The script gets the time at the start of the frame, while the clock is moved to its end
    // before the step. With steps of 0.1 s, the first frame feeds 0 and plays at start + 0.1 s.
    if (r.script) r.script->Feed(r.seconds);
    if (r.manualClock) r.manualClock->Advance(dt);
    world.Step(dt);
    ++r.frames;
    r.seconds += dt;
    r.backend->Present(world);
    // A quit requested during the step still lets that frame be counted and presented.
    return !world.QuitRequested();
}

// Ends the run: quit callbacks, the screenshot, the summary line; the exit code.
int EndRun(Run& r) {
    const GameHooks& hooks = r.hooks;
    const Options& opt = r.opt;
    std::string error;
    std::string sceneName;
    int exitCode = r.exitCode;
    {
        World& world = *r.world;
        // Quit callbacks and the game's endRun come before the hash, so changes they make to the
        // world are part of it.
        world.SendApplicationQuit();
        if (hooks.endRun) r.gameExitCode = hooks.endRun(world);
        sceneName = world.ActiveSceneName();
        {
            // Sixteen hex digits and the terminating zero. The padding keeps the width fixed: a
            // hash of 0x2a is written as 000000000000002a.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(StateHash(world)));
            RunReport::SetString("stateHash", hex);
        }
        if (!opt.screenshotFile.empty()) {
            // Must happen while the backend still exists. A failure also counts as a logged error,
            // but the exit code set here takes precedence over the one for errors.
            if (!r.backend->SaveScreenshot(opt.screenshotFile, error)) {
                Log::Error("Screenshot failed: " + error);
                exitCode = ExitCannotStart;
            }
        }
    }
    // The world goes first, while the audio, backend and fonts that its objects may use are still
    // there.
    r.world.reset();
    Prefs::Flush();  // the last frame's saves on the disk before the summary
    Audio::Shutdown();
    r.backend.reset();
    Fonts::Shutdown();

    // Counted after the teardown, so errors logged while closing are included.
    const int errors = Log::Count(LogLevel::Error);
    nlohmann::ordered_json summary;
    summary["scene"] = sceneName;
    // The ordered object keeps the place of a key's first assignment. These entries fix the
    // position and a starting value, and a report value of the same name then replaces the value
    // in place.
    for (auto& [k, v] : hooks.summaryKeys) summary[k] = nlohmann::ordered_json::parse(v, nullptr, false);
    for (auto& [k, v] : RunReport::All()) {
        // Text that parses as JSON goes in as that value, anything else as a string: 12 becomes a
        // number, abc becomes "abc".
        auto j = nlohmann::ordered_json::parse(v, nullptr, false);
        summary[k] = j.is_discarded() ? nlohmann::ordered_json(v) : j;
    }
    summary["frames"] = r.frames;
    // Rounded to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
    summary["seconds"] = std::round(r.seconds * 1000.0) / 1000.0;
    summary["errors"] = errors;
    // The summary goes to standard output and the remarks below to standard error, so a script can
    // read one without the other.
    std::cout << summary.dump() << std::endl;

    if (r.capped)
        std::cerr << hooks.name << ": the run stopped at the headless time cap of " << r.timeCap
                  << " s (give --seconds or --frames for a longer run)\n";
    if (errors > 0 && opt.headless)
        std::cerr << hooks.name << ": the run logged " << errors << " error" << (errors == 1 ? "" : "s")
                  << " (see the log)\n";
    // A failure already recorded is kept. Otherwise errors come before the cap, in line with the
    // rule that the smallest code wins.
    if (exitCode == ExitDone && opt.headless) {
        if (errors > 0) exitCode = ExitErrors;
        else if (r.capped) exitCode = ExitTimeCap;
    }
    const int gameExitCode = r.gameExitCode;
    // Zero from the game changes nothing. A game code of 3 replaces 4, while a game code of 5
    // leaves 4 in place.
    if (gameExitCode != 0 && (exitCode == ExitDone || gameExitCode < exitCode)) exitCode = gameExitCode;
    return exitCode;
}
}  // namespace

// Returns the process exit code. The command line is checked in full before the global services
// are changed, so a rejected one leaves them as they were, apart from a log file that could not be
// opened.
int RunApplication(const std::vector<std::string>& args, const GameHooks& hooks) {
    auto usageError = [&](const std::string& msg) {
        std::cerr << hooks.name << ": " << msg << "\nTry '" << hooks.name << " --help'.\n";
        return static_cast<int>(ExitUsage);
    };
    std::string error;
    auto parsed = ParserFor(hooks).Parse(args, error);
    if (!parsed) return usageError(error);
    Options opt = *parsed;
    if (opt.help) {
        std::cout << UsageText(hooks);
        return ExitDone;
    }
    opt.windowTitle = hooks.title.empty() ? hooks.name : hooks.title;

    // Everything named on the command line is checked before the run: each
    // problem is a clear message and exit code 2.
    for (auto& [k, v] : opt.settings)
        if (auto bad = Settings::Check(k, v)) return usageError(*bad);
    // The default folder goes through the same existence check as folders named by the user.
    if (opt.assetRoots.empty()) opt.assetRoots.push_back(hooks.defaultAssets);
    for (auto& root : opt.assetRoots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) return usageError("asset folder '" + root + "' does not exist");
    }
    if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir(hooks.name);
    {
        std::error_code ec;
        // The result is not used, because it is also false when the folder already exists; the
        // test below decides.
        fs::create_directories(opt.dataDir, ec);
        if (!fs::is_directory(opt.dataDir, ec)) return usageError("cannot create data folder '" + opt.dataDir + "'");
    }
    std::optional<InputScript> script;
    if (!opt.inputFile.empty()) {
        std::ifstream in(opt.inputFile);
        if (!in) return usageError("cannot read input script '" + opt.inputFile + "'");
        std::stringstream ss;
        ss << in.rdbuf();
        script = InputScript::Parse(ss.str(), error);
        if (!script) return usageError("input script '" + opt.inputFile + "': " + error);
    }
    // Checked up front, so that a long run does not end by failing to write its result.
    for (auto& [flag, path] : opt.outputFiles)
        if (std::string bad = CheckOutputPath(flag, path); !bad.empty()) return usageError(bad);
    // Stays empty for a window run without --clock, which then keeps the real clock.
    std::optional<DateTime> clockStart;
    if (!opt.clock.empty()) {
        clockStart = DateTime::ParseIso(opt.clock);
        if (!clockStart) return usageError("--clock needs an ISO-8601 date-time, got '" + opt.clock + "'");
    } else if (opt.headless) {
        clockStart = DateTime::ParseIso(HeadlessClockStart);
    }
    // An empty string means go on; any other text is shown as a usage error.
    if (hooks.prepare)
        if (std::string bad = hooks.prepare(opt); !bad.empty()) return usageError(bad);
    // Comes after the other checks, so a command line they reject does not open a log file.
    if (!opt.logFile.empty() && !Log::OpenFile(opt.logFile))
        return usageError("cannot open log file '" + opt.logFile + "'");

    // Headless runs (and runs given a --clock) get a wall clock that advances
    // with the frames, so durations and timers follow game time.
    std::unique_ptr<ManualClock> manualClock;
    if (clockStart) {
        DateTime utc = clockStart->ToUniversalTime();
        // The local offset is asked of the clock still in place, before the manual one replaces
        // it.
        manualClock = std::make_unique<ManualClock>(utc.Ticks(), Clock::Get().LocalOffsetSeconds(utc.Ticks()));
        Clock::Set(manualClock.get());
    }

    // Errors logged before this point do not count towards the summary or the exit code.
    Log::ResetCounts();
    Resources::SetRoots(opt.assetRoots);
    Prefs::SetDataDir(opt.dataDir);
    // A folder the run cannot write (a read-only disk, another user's): play
    // with what it holds, store nothing, and say so once.
    Prefs::SetReadOnly(!Prefs::Writable());
    if (Prefs::ReadOnly())
        Log::Warning("The data folder '" + opt.dataDir + "' cannot be written: progress cannot be saved in this run");
    // In the window a frame never waits on the disk. Headless runs write at once,
    // as the page does: when a save becomes durable (and what waits on it, like
    // its upload) must not hang on the writer thread's timing.
    Prefs::SetBackgroundWrites(!opt.headless);
    // Must come before StartRun, which reads the safe insets from the settings.
    for (auto& [k, v] : opt.settings) Settings::Set(k, v);
    // Without --seed each run draws a fresh seed; repeating a run's random numbers needs the flag.
    Random::Seed(opt.seed ? *opt.seed : std::random_device{}());

    // Closes the services opened above. It runs while the Run still owns the manual clock, so the
    // clock service is never left with a dangling pointer.
    auto finish = [&](int code) {
        Prefs::SetBackgroundWrites(false);  // every queued write durable before the exit
        Clock::Set(nullptr);
        Log::CloseFile();
        return code;
    };
    auto run = std::make_unique<Run>(hooks);
    run->opt = std::move(opt);
    run->script = std::move(script);
    // Moving the owner does not move the clock itself, so the pointer given to Clock::Set stays
    // valid.
    run->manualClock = std::move(manualClock);
    if (int code = StartRun(*run); code != ExitDone) return finish(code);
#ifdef __EMSCRIPTEN__
    // The browser calls each frame; nothing the frames use lives on this stack.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* r = static_cast<Run*>(arg);
            // A headless run (a replay check) runs as many frames as fit in a
            // part of the browser's frame; a window run one.
            const double until = emscripten_get_now() + (r->opt.headless ? 12.0 : 0.0);
            bool more = true;
            // For a window run the deadline is the moment the callback began, so the loop body
            // runs once.
            do more = RunFrame(*r);
            while (more && emscripten_get_now() < until);
            if (more) return;
            // Stops the callbacks before the Run they use is torn down and deleted.
            emscripten_cancel_main_loop();
            const int code = EndRun(*r);
            // Has to precede the delete below, which frees the manual clock.
            Clock::Set(nullptr);
            Log::CloseFile();
            delete r;
            EM_ASM({ if (Module.onRunEnded) Module.onRunEnded($0); }, code);
        },
        run.release(), 0, 1);
    // The final 1 above keeps that call from returning, so the page gets the run's exit code
    // through onRunEnded, not from here.
    return ExitDone;
#else
    while (RunFrame(*run)) {
    }
    // EndRun finishes before the clock is reset and the log closed, so its messages still reach
    // the log.
    return finish(EndRun(*run));
#endif
}

}  // namespace Engine
