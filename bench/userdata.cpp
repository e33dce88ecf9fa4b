// Save() and Load() of a full save document (4 chests, 5 skills, 4 tanks,
// 30 milestones), plus the text conversion alone. Run with
// --benchmark_repetitions=5 for medians. The store lives on tmpfs when
// there is one, so those figures are the store's own cost rather than the
// disk's; the *Disk benchmarks use a folder in the working directory (a real
// disk: write, fsync of the file and the folder, rename), among them the
// victory claim's four changes written at once, once at the end of a frame,
// or by the background writer (the frame queues the text and goes on; the
// counter says how many writes became durable per frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/io/Prefs.h"
#include "engine/core/World.h"
#include "game/userdata/DocumentCodec.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/Stores.h"
#include "game/userdata/UserDataBase.h"

using namespace UserData;
namespace fs = std::filesystem;

namespace {
DataBase Full() {
    auto at = [](int h, int64_t ticks) {
        return Engine::DateTime::FromParts(2024, 3, 5, h, 30, 0, Engine::DateTimeKind::Utc, ticks);
    };
    DataBase d;
    d.Skill.SkillEquipped = {SkillConfig{1, 3, 4}, SkillConfig{5, 2, 1}, SkillConfig{3, 2, 0}};
    d.Skill.SkillCollected = {{2, 1, 3}, {4, 4, 12}};
    d.StageLevel = {31, 1, 2};
    d.ChestCollect.IdClicked = 17;
    d.ChestCollect.Chest = {{17, 1800.0f, Collection::ChestType::Golden, at(8, 0)},
                            {3, 1799.25f, Collection::ChestType::Wooden, at(9, 5000000)},
                            {99, 0.1f, Collection::ChestType::Legendary, at(10, 1234567)},
                            {42, 7200.0f, Collection::ChestType::Epic, at(11, 1)}};
    d.ChestCollect.MaxChest = 30;
    d.Currency = {1234, 98765};
    d.Experience.ChooseId = 2;
    d.Experience.TankExperiences = {{0, 12, 1200}, {1, 4, 30}, {2, 7, 3}, {3, 1, 0}};
    for (int i = 1; i <= 30; ++i) d.LevelProgress.LevelClaimed.push_back(i * 5);
    d.DailyCheckinData = {4, at(7, 0)};
    return d;
}

enum class Place { Memory, Disk };

struct Store {
    fs::path dir;
    explicit Store(Place place = Place::Memory) {
        const fs::path base = place == Place::Disk ? fs::current_path()
                              : fs::exists("/dev/shm")  ? fs::path("/dev/shm")
                                                        : fs::temp_directory_path();
        dir = base / ("tf_bench_userdata_" + std::to_string(::getpid()));
        Engine::Prefs::SetDataDir(dir.string());
        UserDataBase::Unload();
        UserDataBase::Data() = Full();
        UserDataBase::Save();
    }
    ~Store() {
        UserDataBase::Unload();
        fs::remove_all(dir);
    }
};
}  // namespace

static void BM_Save(benchmark::State& state) {
    Store store;
    for (auto _ : state) UserDataBase::Save();
    state.SetLabel(store.dir.parent_path().string());
}
BENCHMARK(BM_Save);

static void BM_SaveDisk(benchmark::State& state) {
    Store store(Place::Disk);
    for (auto _ : state) UserDataBase::Save();
    state.SetLabel(store.dir.parent_path().string());
}
BENCHMARK(BM_SaveDisk)->Unit(benchmark::kMicrosecond);

namespace {
/// Does the victory claim's store changes in its Update.
class Claim : public Engine::ComponentT<Claim> {
public:
    void Update() override {
        UserDataBase::AddNewTank(1);
        UserDataBase::SetStageHighestLevel();
        UserDataBase::SetCurrentExperienceExp(UserDataBase::GetCurrentExperience() + 170);
        UserDataBase::SetMaxChests();
    }
};

/// One frame with the claim, to a real disk; `coalesced` writes at the frame's end,
/// `background` on the writer thread.
void ClaimFrames(benchmark::State& state, bool coalesced, bool background = false) {
    Store store(Place::Disk);
    Engine::Prefs::SetBackgroundWrites(background);
    Engine::World world;
    if (coalesced) UserData::Stores::SaveAtFrameEnd(world);
    world.CreateObject("claim")->AddComponent<Claim>();
    long long writes = 0;
    auto sub = StoreEvents::Saved().Subscribe([&](Document, const std::string&) { ++writes; });
    for (auto _ : state) world.Step(1.0 / 60);
    Engine::Prefs::SetBackgroundWrites(false);  // flushes (after the timed loop)
    StoreEvents::Saved().Unsubscribe(sub);
    state.counters["writes_per_claim"] =
        benchmark::Counter(static_cast<double>(writes) / static_cast<double>(state.iterations()));
}
}  // namespace

static void BM_ClaimDiskEachChange(benchmark::State& state) { ClaimFrames(state, false); }
BENCHMARK(BM_ClaimDiskEachChange)->Unit(benchmark::kMicrosecond);

static void BM_ClaimDiskOncePerFrame(benchmark::State& state) { ClaimFrames(state, true); }
BENCHMARK(BM_ClaimDiskOncePerFrame)->Unit(benchmark::kMicrosecond);

static void BM_ClaimDiskInTheBackground(benchmark::State& state) { ClaimFrames(state, true, true); }
BENCHMARK(BM_ClaimDiskInTheBackground)->Unit(benchmark::kMicrosecond);

static void BM_Load(benchmark::State& state) {
    Store store;
    for (auto _ : state) {
        UserDataBase::Unload();
        UserDataBase::Load();
        benchmark::DoNotOptimize(UserDataBase::GetCoin());
    }
}
BENCHMARK(BM_Load);

static void BM_ToText(benchmark::State& state) {
    const DataBase d = Full();
    for (auto _ : state) benchmark::DoNotOptimize(ToText(d));
}
BENCHMARK(BM_ToText);

static void BM_ParseText(benchmark::State& state) {
    const std::string text = ToText(Full());
    for (auto _ : state) {
        DataBase d;
        std::string error;
        benchmark::DoNotOptimize(ParseText(text, d, error));
    }
}
BENCHMARK(BM_ParseText);

BENCHMARK_MAIN();
