// A whole headless campaign battle of the busiest stage, the bot playing and
// the tank kept alive so the field fills up until the time limit. Reports
// frames simulated per second (and as a multiple of real time), the per-frame
// cost (median, p99, max) and heap allocations per frame after the warm-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/app/Options.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/core/ResourcesLoadController.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/userdata/UserDataBase.h"

#include "AllocCounter.h"

namespace {
namespace fs = std::filesystem;

// The stage whose scripts hold the most enemies.
int BusiestStage() {
    auto stages = Manager::ResourcesLoadController::GetLevelDesignCollection().data;
    int best = 1;
    size_t most = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        size_t count = 0;
        for (auto& name : stages[i].waveInfo)
            if (auto text = Manager::ResourcesLoadController::GetLevelScript(name))
                for (size_t p = 0; p < text->size(); ++p) count += (*text)[p] == 'C' || (*text)[p] == 'B';
        if (count > most) most = count, best = static_cast<int>(i) + 1;
    }
    return best;
}

void BM_BusiestBattle(benchmark::State& state) {
    fs::path data = fs::temp_directory_path() / ("tankfall-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Engine::Resources::SetRoots({TANKFALL_ASSETS_DIR});
    Engine::Prefs::SetDataDir(data.string());
    Engine::Settings::Set("autoplay", "1");
    int stage = BusiestStage();
    std::vector<double> frameUs;
    long long allocs = 0, counted = 0, frames = 0;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        UserData::UserDataBase::Unload();
        UserData::UserDataBase::SetHighestLevel(stage);
        Engine::Random::Seed(1);
        Engine::Input::Reset();
        Engine::World world;
        world.AddOwnedSystem<Engine::InputSystem>();
        Game::Install(world, Engine::Options{});
        world.LoadScene("InGame");
        constexpr int Warmup = 600;    // pools and buffers fill in the first seconds
        constexpr int Limit = 190 * 60;  // past the time limit
        for (int f = 0; f < Limit && world.ActiveSceneName() == "InGame"; ++f) {
            if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->canBeDamage = false;
            long long before = AllocCount();
            auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0 / 60);
            auto t1 = std::chrono::steady_clock::now();
            double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            wall += us / 1e6;
            simulated += 1.0 / 60;
            ++frames;
            if (f >= Warmup && world.time().timeScale > 0) {
                frameUs.push_back(us);
                allocs += AllocCount() - before;
                ++counted;
            }
        }
    }
    fs::remove_all(data);
    std::sort(frameUs.begin(), frameUs.end());
    auto pct = [&](double q) { return frameUs.empty() ? 0.0 : frameUs[static_cast<size_t>(q * (frameUs.size() - 1))]; };
    state.counters["stage"] = stage;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_per_s"] = wall > 0 ? frames / wall : 0;
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
    state.counters["frame_median_us"] = pct(0.5);
    state.counters["frame_p99_us"] = pct(0.99);
    state.counters["frame_max_us"] = frameUs.empty() ? 0 : frameUs.back();
    state.counters["allocs_per_frame"] = counted ? static_cast<double>(allocs) / counted : 0;
}
BENCHMARK(BM_BusiestBattle)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
