/*
 * Connects recording and playback to the application's hooks. The --replay flag opens the file
 * while the options are read and keeps the playback in State(), which the hooks share. The prepare
 * hook then moves the run into the scratch folder, the install hook begins the playback or else
 * may add a recorder, the backend hook wraps the backend for playback, and the end hook finishes
 * the recording or reports the playback. The playback is dropped when the wrapped backend is
 * destroyed, or earlier if preparing fails.
 */
#include "game/replay/ReplayRun.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/replay/PlaybackBackend.h"
#include "game/replay/BattleReplay.h"

namespace Game::Replay {
namespace {

const Engine::TextSetting RecordFile{{.key = "replay.record", .help = "write a replay of the next battle to this file"}};
const Engine::TextSetting TraceFile{
    {.key = "replay.trace", .help = "while a replay plays, write the state before each frame to this file"}};
// 0 turns the ring off, as AfterInstall asks for more than 0.
const Engine::WholeSetting RingSize{
    {.key = "replay.keep", .fallback = 5, .min = 0, .max = 100, .help = "battles the window keeps as replays"}};
// AddTo converts the choice with std::stoi, so each one must stay a whole number written as text.
const Engine::ChoiceSetting StartSpeed{{.key = "replay.speed",
                                        .fallback = "1",
                                        .choices = {"1", "2", "4"},
                                        .help = "speed a replay starts at in the window"}};

// One run of the program plays at most one replay.
struct RunState {
    // Set by --replay; the hooks test it to tell a playback from an ordinary run.
    std::unique_ptr<BattlePlayback> playback;
    // Owned by the world; EndRun clears it once the recording is finished.
    Engine::Replay::Recorder* recorder = nullptr;
    // Kept for EndRun, which is not given the options.
    bool headless = false;
    bool askedAutoplay = false, askedRecord = false;  // on the command line, ignored
};
// Built on the first call, so it does not depend on the order in which global objects are set up.
RunState& State() {
    static RunState s;
    return s;
}

// Returns an empty string on success, otherwise the error text.
std::string OpenReplay(const std::string& path, Engine::Options& options) {
    std::string error;
    auto playback = BattlePlayback::Open(path, error);
    if (!playback) return error;
    // The battle starts where it was recorded, on the screen it was recorded on.
    options.scene = playback->scene();
    const auto& start = playback->player()->replay().start;
    options.windowWidth = start.screenWidth;
    options.windowHeight = start.screenHeight;
    // A second --replay replaces the first, whose destructor has nothing to undo because it was
    // never prepared.
    State().playback = std::move(playback);
    return {};
}

// Before the run starts: the scratch folder and the recorded settings. A
// folder that cannot be made stops the run before anything is opened.
std::string Prepare(Engine::Options& options) {
    auto& s = State();
    if (!s.playback) return {};
    // Must come before the playback's own Prepare, which appends "autoplay" = "0" to this list;
    // here it still holds only what was asked for. If a key occurs twice, the last entry decides.
    for (auto& [key, value] : options.settings) {
        bool on = false;
        // A value that does not parse as a switch counts as off.
        if (key == "autoplay") s.askedAutoplay = Engine::ParseSwitch(value, on) && on;
        if (key == RecordFile.key()) s.askedRecord = !value.empty();
    }
    std::string error;
    if (!s.playback->Prepare(options, error)) {
        // Destroying the playback also puts the data folder back if the switch had already been
        // made.
        s.playback.reset();
        return "replay: " + error;
    }
    return {};
}

void BeforeInstall() {
    auto& s = State();
    if (!s.playback) return;
    if (s.askedAutoplay) Engine::Log::Warning("Replay: --autoplay is ignored; the recorded touches play");
    if (s.askedRecord) Engine::Log::Warning("Replay: a replay is not recorded again; --record is ignored");
}

void AfterInstall(Engine::World& world, const Engine::Options& options) {
    auto& s = State();
    s.headless = options.headless;
    if (s.playback) {
        // The trace is attached before Begin so that it is in place for the first frame. If its
        // file cannot be written, the error is logged and the replay plays without it.
        if (auto path = TraceFile.Get(); !path.empty()) {
            auto trace = std::make_unique<Engine::Replay::StateTrace>(path);
            if (trace->ok()) s.playback->player()->SetTrace(std::move(trace));
            else Engine::Log::Error("replay: cannot write the trace to '" + path + "'");
        }
        s.playback->Begin(world);
        // Leaving here keeps a playback from being recorded, whatever the record and ring settings
        // say.
        return;
    }
    RecordSetup setup;
    setup.file = RecordFile.Get();
    // The ring needs a window, a size above 0 and a preference store that may be written. A file
    // named with --record does not depend on these.
    if (!options.headless && RingSize.Get() > 0 && !Engine::Prefs::ReadOnly()) {
        setup.ringFolder = RingFolder(options.dataDir);
        setup.ringSize = static_cast<int>(RingSize.Get());
    }
    if (!setup.file.empty() || !setup.ringFolder.empty()) s.recorder = InstallRecorder(world, setup);
}

int EndRun(Engine::World&) {
    auto& s = State();
    if (s.recorder) s.recorder->Finish();
    s.recorder = nullptr;
    if (!s.playback) return 0;
    auto& player = *s.playback->player();
    nlohmann::ordered_json report;
    report["frames"] = player.framesPlayed();
    report["of"] = player.replay().frames.size();
    report["checkpoints"] = player.replay().checkpoints.size();
    report["matched"] = player.checkpointsMatched();
    // JSON null when the playback did not diverge.
    report["diverged"] = player.divergence() ? nlohmann::ordered_json(player.divergence()->second) : nullptr;
    Engine::RunReport::Set("replay", report.dump());
    int code = 0;
    const size_t checkpoints = player.replay().checkpoints.size();
    // Outside headless runs a divergence still appears in the report, but the exit code stays 0.
    if (player.divergence() && s.headless) {
        std::cerr << "tankfall: " << player.divergence()->Message() << "\n";
        code = Engine::ExitDiverged;
    } else if (s.headless && player.checkpointsMatched() < checkpoints) {
        // Only a replay that checked every second passes.
        std::cerr << "tankfall: replay checked " << player.checkpointsMatched() << " of " << checkpoints
                  << " checkpoints (it stopped at frame " << player.framesPlayed() << " of "
                  << player.replay().frames.size() << ")\n";
        // Some checkpoints were not matched although no divergence was found, say 12 of 30. If the
        // player had reached its end, this counts as diverged; if the run stopped before that, as
        // running out of time.
        code = player.Done() ? Engine::ExitDiverged : Engine::ExitTimeCap;
    }
    player.End();
    return code;
}

// The playback backend outlives the world: only then may the preference store
// point at the player's own folder again (objects save as they are destroyed).
class GamePlaybackBackend : public Engine::Replay::PlaybackBackend {
public:
    using PlaybackBackend::PlaybackBackend;
    ~GamePlaybackBackend() override { State().playback.reset(); }
};

}  // namespace

// --record only stores a setting, while --replay opens its file on the spot, so a bad file is
// reported before the run is prepared.
std::vector<Engine::Flag> Flags() {
    return {
        Engine::SettingFlag("--record", "FILE", RecordFile.key(), "write a replay of the next battle to FILE",
                            /*output=*/true),
        Engine::Flag{"--replay", "FILE",
                     "play a recorded battle back (with --headless: check it, exit code 3 when it diverges)",
                     [](const std::string& path, Engine::Options& options) { return OpenReplay(path, options); }},
    };
}

// Each hook already set is captured by value and called from its replacement, so the game's own
// hooks keep working.
void AddTo(Engine::GameHooks& hooks) {
    for (auto& f : Flags()) hooks.flags.push_back(std::move(f));
    auto prepare = hooks.prepare;
    hooks.prepare = [prepare](Engine::Options& options) {
        // An error from the earlier hook ends preparation before a scratch folder is made.
        if (prepare)
            if (std::string bad = prepare(options); !bad.empty()) return bad;
        return Prepare(options);
    };
    auto install = hooks.install;
    hooks.install = [install](Engine::World& world, const Engine::Options& options) {
        BeforeInstall();
        if (install) install(world, options);
        AfterInstall(world, options);
    };
    auto wrap = hooks.wrapBackend;
    hooks.wrapBackend = [wrap](std::unique_ptr<Engine::Backend> backend) -> std::unique_ptr<Engine::Backend> {
        // The game's own wrapper goes on first, so the playback backend is the outermost.
        if (wrap) backend = wrap(std::move(backend));
        auto& s = State();
        if (!s.playback) return backend;
        auto wrapped = std::make_unique<GamePlaybackBackend>(std::move(backend), s.playback->player());
        wrapped->SetSpeed(std::stoi(StartSpeed.Get()));
        return wrapped;
    };
    auto end = hooks.endRun;
    hooks.endRun = [end](Engine::World& world) {
        int a = end ? end(world) : 0;
        int b = EndRun(world);
        // If both fail, the smaller code wins (2 and 3 give 2). Otherwise at least one is 0 and
        // the sum is the other (0 and 3 give 3).
        return a && b ? std::min(a, b) : a + b;
    };
}

}  // namespace Game::Replay
