// Records a headless battle of the busiest stage (the bot playing, the tank
// kept alive as in the battle benchmark) and plays it back headless as fast as
// it goes. Reports both as multiples of real time (game frames only, the bot's
// own thinking left out as in the battle benchmark), the file size and whether
// every per-second checkpoint matched.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Options.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/replay/ReplayFile.h"
#include "game/Game.h"

#include "game/gameplay/player/PlayerController.h"
#include "game/replay/BattleReplay.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Driver.h"
#include "game/userdata/UserDataBase.h"

#include "BusiestStage.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double Dt = 1.0 / 60;

// Runs before every step of both the recording and the playback, so the two battles go on under
// the same condition. The tank is looked up afresh each time, and a frame without one is skipped.
void KeepTankAlive() {
    if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->canBeDamage = false;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Each half has its own block, so the recording's world is destroyed before the playback's is
// built; only the file, the data folder and the totals pass between them.
void BM_ReplayOfBusiestBattle(benchmark::State& state) {
    // The process id keeps runs at the same time apart, and leftovers under the same name are
    // removed first.
    fs::path dir = fs::temp_directory_path() / ("tankfall-bench-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "busiest.tfreplay").string();
    Engine::Resources::SetRoots({TANKFALL_ASSETS_DIR});
    Autoplay::Install();
    int stage = Bench::BusiestStage();
    double recordGame = 0, recordWall = 0, playGame = 0, playWall = 0;
    size_t checkpoints = 0, matched = 0, frames = 0;
    for (auto _ : state) {
        {  // Record.
            Engine::Settings::Clear();
            Engine::Settings::Set("autoplay", "1");
            Engine::Prefs::SetDataDir((dir / "data").string());
            UserData::UserDataBase::Unload();
            UserData::UserDataBase::SetHighestLevel(stage);
            // A fixed seed and cleared input give each recording the same start.
            Engine::Random::Seed(1);
            Engine::Input::Reset();
            Engine::World world;
            world.AddOwnedSystem<Engine::InputSystem>();
            Game::Install(world, Engine::Options{});
            auto* recorder = Game::Replay::InstallRecorder(world, {file, "", 5});
            auto* bot = world.FindObjectOfType<Autoplay::AutoPlayer>();
            // Switched off so that the world's step doesn't run the bot too; it is updated by hand
            // below, outside the timed part.
            if (bot) bot->SetEnabled(false);
            world.LoadScene("InGame");
            // At most 190 * 60 = 11400 frames, 190 seconds of steps at 1/60; leaving the InGame
            // scene ends it sooner.
            for (int f = 0; f < 190 * 60 && world.ActiveSceneName() == "InGame"; ++f) {
                KeepTankAlive();
                if (bot) bot->Update();
                auto t0 = Clock::now();
                world.Step(Dt);
                recordWall += Seconds(t0, Clock::now());
                // Paused frames add to the wall time above but not to the game time, so they lower
                // the reported speed.
                if (world.time().timeScale > 0) recordGame += Dt;
            }
            recorder->Finish();
        }
        {  // Play back.
            // Drops the recording's autoplay setting; the settings that Prepare puts in the
            // options are applied before the new world is built.
            Engine::Settings::Clear();
            Engine::Input::Reset();
            std::string error;
            auto playback = Game::Replay::BattlePlayback::Open(file, error);
            Engine::Options options;
            options.dataDir = Engine::Prefs::DataDir();
            // Prepare is called only if Open succeeded, and either one's failure ends the
            // benchmark with the error text.
            if (!playback || !playback->Prepare(options, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            for (auto& [key, value] : options.settings) Engine::Settings::Set(key, value);
            Engine::World world;
            world.AddOwnedSystem<Engine::InputSystem>();
            Game::Install(world, Engine::Options{});
            // Attached before the scene loads, as the recorder was.
            playback->Begin(world);
            world.LoadScene(playback->scene());
            auto& player = *playback->player();
            // Stops at the end or at the first divergence, so fewer checkpoints may match than the
            // file holds.
            while (!player.Done() && !player.divergence()) {
                KeepTankAlive();
                // The step length comes from the replay, not from Dt.
                double dt = player.NextSeconds();
                auto t0 = Clock::now();
                world.Step(dt);
                playWall += Seconds(t0, Clock::now());
                if (world.time().timeScale > 0) playGame += dt;
            }
            checkpoints = player.replay().checkpoints.size();
            matched = player.checkpointsMatched();
            frames = player.replay().frames.size();
            player.End();
        }
    }
    std::error_code ec;
    state.counters["stage"] = stage;
    state.counters["frames"] = static_cast<double>(frames);
    // Read before the folder is removed below; the error_code form doesn't throw if the size can't
    // be read.
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file, ec));
    state.counters["checkpoints"] = static_cast<double>(checkpoints);
    state.counters["checkpoints_matched"] = static_cast<double>(matched);
    // For example, 180 game seconds stepped in 2 real seconds give 90; 0 means that nothing was
    // timed.
    state.counters["record_x_real_time"] = recordWall > 0 ? recordGame / recordWall : 0;
    state.counters["playback_x_real_time"] = playWall > 0 ? playGame / playWall : 0;
    fs::remove_all(dir);
}
BENCHMARK(BM_ReplayOfBusiestBattle)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
