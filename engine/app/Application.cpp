#include "engine/app/Application.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/DateTime.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {
int UsageError(const std::string& msg) {
    std::cerr << "tankfall: " << msg << "\nTry 'tankfall --help'.\n";
    return 2;
}
}  // namespace

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "tankfall").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/tankfall").string();
    return "tankfall-data";
}

int RunApplication(const std::vector<std::string>& args, const GameHooks& hooks) {
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) return UsageError(error);
    Options opt = *parsed;
    if (opt.help) {
        std::cout << UsageText();
        return 0;
    }

    // Paths first: every problem is a clear message and exit code 2.
    if (opt.assetRoots.empty()) opt.assetRoots.push_back(hooks.defaultAssets);
    for (auto& root : opt.assetRoots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) return UsageError("asset folder '" + root + "' does not exist");
    }
    if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();
    {
        std::error_code ec;
        fs::create_directories(opt.dataDir, ec);
        if (!fs::is_directory(opt.dataDir, ec)) return UsageError("cannot create data folder '" + opt.dataDir + "'");
    }
    std::optional<InputScript> script;
    if (!opt.inputFile.empty()) {
        std::ifstream in(opt.inputFile);
        if (!in) return UsageError("cannot read input script '" + opt.inputFile + "'");
        std::stringstream ss;
        ss << in.rdbuf();
        script = InputScript::Parse(ss.str(), error);
        if (!script) return UsageError("input script '" + opt.inputFile + "': " + error);
    }
    if (!opt.logFile.empty() && !Log::OpenFile(opt.logFile))
        return UsageError("cannot open log file '" + opt.logFile + "'");
    if (!opt.analyticsFile.empty()) {
        std::ofstream probe(opt.analyticsFile, std::ios::app);
        if (!probe) return UsageError("cannot open analytics file '" + opt.analyticsFile + "'");
    }
    std::unique_ptr<ManualClock> manualClock;
    if (!opt.clock.empty()) {
        auto start = DateTime::ParseIso(opt.clock);
        if (!start) return UsageError("--clock needs an ISO-8601 date-time, got '" + opt.clock + "'");
        DateTime utc = start->ToUniversalTime();
        manualClock = std::make_unique<ManualClock>(utc.Ticks(), Clock::Get().LocalOffsetSeconds(utc.Ticks()));
        Clock::Set(manualClock.get());
    }

    Resources::SetRoots(opt.assetRoots);
    Prefs::SetDataDir(opt.dataDir);
    for (auto& [k, v] : opt.settings) Settings::Set(k, v);
    if (!opt.analyticsFile.empty()) Settings::Set("analytics.file", opt.analyticsFile);
    if (opt.autoplay) Settings::Set("autoplay", "1");
    Random::Seed(opt.seed ? *opt.seed : std::random_device{}());

    std::unique_ptr<Backend> backend;
    if (opt.headless) {
        // Headless runs draw nothing, unless a screenshot of the last frame is wanted.
        if (opt.screenshotFile.empty()) backend = std::make_unique<HeadlessBackend>();
        else backend = std::make_unique<HeadlessRenderBackend>();
        int lw = 540, lh = 960;
        LogicalSizeFor(opt.windowWidth, opt.windowHeight, lw, lh);
        Screen::SetSize(lw, lh);
    } else {
        if (!hooks.makeWindowBackend) {
            std::cerr << "tankfall: this build has no window backend; run with --headless\n";
            return 1;
        }
        const char* disp = std::getenv("DISPLAY");
        const char* way = std::getenv("WAYLAND_DISPLAY");
        if ((!disp || !*disp) && (!way || !*way)) {
            std::cerr << "tankfall: no display found (DISPLAY is not set). To play, run it on a desktop;\n"
                         "to run without a window, add --headless (for example: --headless --autoplay --seconds 60).\n";
            return 1;
        }
        backend = hooks.makeWindowBackend();
    }
    if (!backend->Init(opt, error)) {
        std::cerr << "tankfall: " << error << "\n";
        if (!opt.headless) std::cerr << "To run without a window, add --headless.\n";
        return 1;
    }
    Audio::Init(opt.headless);

    int exitCode = 0;
    long long frames = 0;
    double seconds = 0;
    std::string sceneName;
    {
        World world;
        world.AddOwnedSystem<InputSystem>();
        Ui::UiSystem::Ensure(world);  // the UI sees touches before gameplay
        if (hooks.install) hooks.install(world, opt);
        std::string first = opt.scene.empty() ? hooks.firstScene : opt.scene;
        if (!world.HasScene(first)) {
            Clock::Set(nullptr);
            return UsageError("unknown scene '" + first + "'");
        }
        world.LoadScene(first);

        long long frameLimit = -1;
        if (opt.frames) frameLimit = *opt.frames;
        double secondLimit = opt.seconds ? *opt.seconds : -1;
        if (frameLimit < 0 && secondLimit < 0 && opt.headless) secondLimit = 600;  // safety cap

        while (true) {
            if (frameLimit >= 0 && frames >= frameLimit) break;
            if (secondLimit >= 0 && seconds + 1e-9 >= secondLimit) break;
            if (!backend->PumpEvents(world)) break;
            if (world.QuitRequested()) break;
            double dt = backend->FrameSeconds();
            if (script) script->Feed(seconds);
            if (manualClock) manualClock->Advance(dt);
            world.Step(dt);
            ++frames;
            seconds += dt;
            backend->Present(world);
            if (world.QuitRequested()) break;
        }
        world.SendApplicationQuit();
        sceneName = world.ActiveSceneName();
        {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(StateHash(world)));
            RunReport::SetString("stateHash", hex);
        }
        if (!opt.screenshotFile.empty()) {
            if (!backend->SaveScreenshot(opt.screenshotFile, error)) {
                Log::Error("Screenshot failed: " + error);
                exitCode = 1;
            }
        }
    }
    Audio::Shutdown();
    backend.reset();

    nlohmann::ordered_json summary;
    summary["scene"] = sceneName;
    summary["outcome"] = "none";
    summary["stage"] = nullptr;
    summary["experience"] = nullptr;
    for (auto& [k, v] : RunReport::All()) {
        auto j = nlohmann::ordered_json::parse(v, nullptr, false);
        summary[k] = j.is_discarded() ? nlohmann::ordered_json(v) : j;
    }
    summary["frames"] = frames;
    summary["seconds"] = std::round(seconds * 1000.0) / 1000.0;
    std::cout << summary.dump() << std::endl;
    Clock::Set(nullptr);
    Log::CloseFile();
    return exitCode;
}

}  // namespace Engine
