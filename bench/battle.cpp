// A whole headless campaign battle of the busiest stage, the bot playing and
// the tank kept alive so the field fills up until the time limit.
//
// The bot is not part of the game: the benchmark switches its component off
// and calls it by hand before each frame (where it would have queued the same
// touches), so the game's own frame cost and the bot's cost are timed apart.
// Reported: battle seconds per real second for the game alone and with the
// bot, the game's per-frame cost (median, p99, max) and heap allocations of
// the whole malloc family per frame and per steady frame (the battle running,
// no pool making a new copy in the frame or the one before, the physics world
// holding no more bodies or contacts than ever before). Paused frames (time
// scale 0) count in the real time but not in the battle time.
// frame_per_box2d_step: the steady frames' time over the time inside
// b2World::Step in them (1 is a frame that does nothing but the physics);
// share_*: the parts of those frames (World::PartTimes, the physics split into
// Box2D's step and our side of it), in percent.
// BENCH_ALLOC_TRACE=1 prints the call stacks of the steady frames' allocations.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/Options.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/Game.h"
#include "game/battle/GameState.h"
#include "game/battle/ObjectPoolManager.h"

#include "game/battle/StageManager.h"
#include "game/vfx/VfxController.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Driver.h"
#include "game/userdata/UserDataBase.h"

#include "AllocCounter.h"
#include "BusiestStage.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// Bodies and contacts in the physics world: Box2D's and the body records'
// buffers grow (and stay) when these reach a new high.
std::pair<int, int> PhysicsLoad() {
    auto* physics = Engine::PhysicsSystem::Find();
    if (!physics || !physics->world()) return {0, 0};
    return {physics->world()->GetBodyCount(), physics->world()->GetContactCount()};
}

// sum += after - before, part by part.
void AddParts(Engine::World::PartTimes& sum, const Engine::World::PartTimes& after,
              const Engine::World::PartTimes& before) {
    sum.start += after.start - before.start;
    sum.fixedUpdate += after.fixedUpdate - before.fixedUpdate;
    sum.fixedSystems += after.fixedSystems - before.fixedSystems;
    sum.update += after.update - before.update;
    sum.sequences += after.sequences - before.sequences;
    sum.systems += after.systems - before.systems;
    sum.lateUpdate += after.lateUpdate - before.lateUpdate;
    sum.end += after.end - before.end;
}

// Copies made by the battle's two pools (objects, status visuals).
long long PoolCopies() {
    auto* pool = Manager::ObjectPoolManager::Instance();
    auto* vfx = VFX::VfxController::Instance();
    return (pool ? pool->CopiesMade() : 0) + (vfx ? vfx->CopiesMade() : 0);
}

void BM_BusiestBattle(benchmark::State& state) {
    fs::path data = fs::temp_directory_path() / ("tankfall-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Engine::Resources::SetRoots({TANKFALL_ASSETS_DIR});
    Engine::Prefs::SetDataDir(data.string());
    Engine::Settings::Set("autoplay", "1");
    Autoplay::Install();
    int stage = Bench::BusiestStage();
    std::vector<double> frameUs;
    long long allocs = 0, counted = 0, frames = 0, paused = 0;
    long long steadyAllocs = 0, steadyFrames = 0, growthFrames = 0, endFrames = 0;
    double battleSeconds = 0, gameWall = 0, botWall = 0;
    double steadyWall = 0, steadyBox2d = 0;
    Engine::World::PartTimes steadyParts;
    bool trace = std::getenv("BENCH_ALLOC_TRACE") != nullptr;  // prints the steady frames' allocation stacks
    for (auto _ : state) {
        UserData::UserDataBase::Unload();
        UserData::UserDataBase::SetHighestLevel(stage);
        Engine::Random::Seed(1);
        Engine::Input::Reset();
        Engine::World world;
        world.AddOwnedSystem<Engine::InputSystem>();
        Game::Install(world, Engine::Options{});
        auto* bot = world.FindObjectOfType<Autoplay::AutoPlayer>();
        if (!bot) {
            state.SkipWithError("the bot was not installed");
            break;
        }
        bot->SetEnabled(false);
        world.LoadScene("InGame");
        world.TimeParts(true);
        bool madeCopyBefore = false;
        int mostBodies = 0, mostContacts = 0;
        constexpr int Warmup = 600;      // pools and buffers fill in the first seconds
        constexpr int Limit = 190 * 60;  // past the time limit
        constexpr double Dt = 1.0 / 60;
        for (int f = 0; f < Limit && world.ActiveSceneName() == "InGame"; ++f) {
            if (auto* tank = Gameplay::PlayCore::PlayerController::Current()) tank->canBeDamage = false;
            auto t0 = Clock::now();
            bot->Update();
            auto t1 = Clock::now();
            long long scenes = world.ScenesLoaded();
            long long copies = PoolCopies();
            bool battleBefore = Manager::GameState::IsRunning && !Manager::StageManager::HasEnded();
            auto* physics = Engine::PhysicsSystem::Find();
            if (physics) physics->TimeSteps(true);
            double box2dBefore = physics ? physics->StepSeconds() : 0;
            Engine::World::PartTimes partsBefore = world.partTimes();
            long long before = AllocCount();
            auto t2 = Clock::now();
            if (trace) BenchAlloc::Tracer::Arm(true);
            world.Step(Dt);
            if (trace) BenchAlloc::Tracer::Arm(false);
            auto t3 = Clock::now();
            long long made = AllocCount() - before;
            bool sceneChanged = world.ScenesLoaded() != scenes;
            double us = Micros(t2, t3);
            botWall += Micros(t0, t1) / 1e6;
            gameWall += us / 1e6;
            ++frames;
            bool running = world.time().timeScale > 0;
            if (running)
                battleSeconds += Dt;
            else
                ++paused;
            // A frame in which a pool makes a new copy brings new objects into the field
            // (the tank cannot die here, so creeps pile up all battle), and so does the
            // next one, where the new copy starts: both counted apart.
            bool madeCopy = PoolCopies() != copies;
            // The same for a field with more bodies or contacts than ever before.
            auto [bodies, contacts] = PhysicsLoad();
            bool fuller = bodies > mostBodies || contacts > mostContacts;
            mostBodies = std::max(mostBodies, bodies);
            mostContacts = std::max(mostContacts, contacts);
            bool grew = madeCopy || madeCopyBefore || fuller;
            madeCopyBefore = madeCopy;
            // Steady also means the battle runs all through the frame (not the frame that
            // ends it, nor the results after it).
            bool battle = battleBefore && Manager::GameState::IsRunning && !Manager::StageManager::HasEnded();
            if (f >= Warmup && running && !sceneChanged) {
                frameUs.push_back(us);
                allocs += made;
                ++counted;
                if (!battle) {
                    ++endFrames;
                } else if (grew) {
                    ++growthFrames;
                } else {
                    steadyAllocs += made;
                    ++steadyFrames;
                    steadyWall += us / 1e6;
                    if (physics) steadyBox2d += physics->StepSeconds() - box2dBefore;
                    AddParts(steadyParts, world.partTimes(), partsBefore);
                    BenchAlloc::Tracer::Keep();
                    if (trace && made) std::fprintf(stderr, "frame %d: %lld allocations\n", f, made);
                }
            }
            BenchAlloc::Tracer::Discard();
        }
    }
    if (trace) BenchAlloc::Tracer::Print();
    fs::remove_all(data);
    std::sort(frameUs.begin(), frameUs.end());
    auto pct = [&](double q) { return frameUs.empty() ? 0.0 : frameUs[static_cast<size_t>(q * (frameUs.size() - 1))]; };
    state.counters["stage"] = stage;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["paused_frames"] = static_cast<double>(paused);
    state.counters["x_real_time"] = gameWall > 0 ? battleSeconds / gameWall : 0;
    state.counters["x_real_time_with_bot"] = gameWall + botWall > 0 ? battleSeconds / (gameWall + botWall) : 0;
    state.counters["bot_us_per_frame"] = frames ? botWall * 1e6 / static_cast<double>(frames) : 0;
    state.counters["frame_median_us"] = pct(0.5);
    state.counters["frame_p99_us"] = pct(0.99);
    state.counters["frame_max_us"] = frameUs.empty() ? 0 : frameUs.back();
    state.counters["allocs_per_frame"] = counted ? static_cast<double>(allocs) / static_cast<double>(counted) : 0;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    state.counters["frame_per_box2d_step"] = steadyBox2d > 0 ? steadyWall / steadyBox2d : 0;
    auto share = [&](double seconds) { return steadyWall > 0 ? 100 * seconds / steadyWall : 0; };
    state.counters["share_box2d"] = share(steadyBox2d);
    state.counters["share_physics_ours"] = share(steadyParts.fixedSystems - steadyBox2d);
    state.counters["share_start"] = share(steadyParts.start);
    state.counters["share_fixed_update"] = share(steadyParts.fixedUpdate);
    state.counters["share_update"] = share(steadyParts.update);
    state.counters["share_sequences"] = share(steadyParts.sequences);
    state.counters["share_systems"] = share(steadyParts.systems);
    state.counters["share_late_update"] = share(steadyParts.lateUpdate);
    state.counters["share_end"] = share(steadyParts.end);
    state.counters["growth_frames"] = static_cast<double>(growthFrames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["after_battle_frames"] = static_cast<double>(endFrames);
}
BENCHMARK(BM_BusiestBattle)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
