/*
 * Lets the bot play a battle while a recorder writes it to a file, then replays such a file in a
 * new world and reports how many checkpoints matched. Both directions run in one process, so each
 * first calls ResetProcessState to clear what an earlier run left in the engine and game statics.
 * The recorder or the playback has to be attached to the world before the scene is loaded.
 * PlayBack copies its results out of the player before the world and the playback are released.
 */
#pragma once
// Records battles the bot plays and plays them back, in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Options.h"
#include "engine/core/DateTime.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/replay/Recorder.h"
#include "game/Game.h"
#include "game/core/ResourcesLoadController.h"
#include "game/replay/BattleReplay.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace ReplayTest {
namespace fs = std::filesystem;

/// A scratch folder of the running test, removed afterwards.
class TestDir {
public:
    TestDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite name is part of the folder, since two suites may use the same test name.
        path = fs::temp_directory_path() / ("tankfall-replay-test-" + std::to_string(::getpid())) /
               (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TestDir() { fs::remove_all(path); }
    fs::path path;
};

/// The first stage whose level scripts hold a boss.
inline int FirstBossStage() {
    // Sets the roots itself because it can be called before any ResetProcessState.
    Engine::Resources::SetRoots({TANKFALL_ASSETS_DIR});
    auto stages = Manager::ResourcesLoadController::GetLevelDesignCollection().data;
    for (size_t i = 0; i < stages.size(); ++i)
        for (auto& name : stages[i].waveInfo)
            if (auto text = Manager::ResourcesLoadController::GetLevelScript(name))
                if (text->find("Boss") != std::string::npos) return static_cast<int>(i) + 1;
    // Stages count from 1, as in index 4 giving stage 5, which leaves 0 free to mean that no boss
    // was found.
    return 0;
}

inline void ResetProcessState(const fs::path& dataDir) {
    Engine::Settings::Clear();
    Engine::RunReport::Clear();
    Engine::Input::Reset();
    Engine::Resources::SetRoots({TANKFALL_ASSETS_DIR});
    Engine::Resources::ClearCache();
    // The data folder is switched before the user data is unloaded, so nothing loaded for the
    // previous folder is kept for the new one.
    Engine::Prefs::SetDataDir(dataDir.string());
    UserData::UserDataBase::Unload();
    UserData::TutorialDataBase::Unload();
    Services::Analytics::AnalyticsInit::Shutdown();
    Engine::Screen::SetSize(540, 960);
}

/// The bot plays from the menu into one battle of `stage`; the battle is
/// written to `file`. Returns the number of frames run.
inline long long RecordBotBattle(const fs::path& dataDir, int stage, const std::string& file, uint64_t seed = 1) {
    ResetProcessState(dataDir);
    Engine::Settings::Set("autoplay", "1");
    Engine::Settings::Set("autoplay.stage", std::to_string(stage));
    Engine::Random::Seed(seed);
    Engine::ManualClock clock(Engine::DateTime::ParseIso("2026-03-01T10:00:00Z")->Ticks(), 0);
    // Declared before the world, so the world is destroyed first and still has this clock while it
    // shuts down.
    Engine::ScopedClock scoped(clock);
    Engine::World world;
    world.AddOwnedSystem<Engine::InputSystem>();
    Game::Install(world, Engine::Options{});
    auto* recorder = Game::Replay::InstallRecorder(world, {file, "", 5});
    world.LoadScene("MainScene");
    long long frames = 0;
    bool started = false;
    // Gives up after 24000 frames, which is 400 seconds of game time, so a bot that gets stuck
    // cannot hang the test.
    for (; frames < 400 * 60 && !world.QuitRequested(); ++frames) {
        // Clock and world advance by the same step, which keeps the run independent of real time.
        clock.Advance(1.0 / 60);
        world.Step(1.0 / 60);
        // The recorder is idle both in the menu and after the battle. Remembering that it once ran
        // tells the two apart, so the loop ends only after the battle.
        started = started || recorder->recording();
        if (started && !recorder->recording()) break;
    }
    // Also covers leaving the loop through the frame limit or a quit request.
    recorder->Finish();
    world.SendApplicationQuit();
    return frames;
}

/// Plays a replay file back in a fresh world until it ends or diverges.
struct Playback {
    std::unique_ptr<Game::Replay::BattlePlayback> playback;
    std::string error;
    size_t checkpoints = 0;  // in the file
    size_t matched = 0;
    std::optional<Engine::Replay::Divergence> divergence;
};
inline Playback PlayBack(const fs::path& dataDir, const std::string& file) {
    ResetProcessState(dataDir);
    Playback r;
    r.playback = Game::Replay::BattlePlayback::Open(file, r.error);
    // On failure the caller gets a result with the error text and zero counts, and no world is
    // built.
    if (!r.playback || !r.playback->Prepare(r.error)) return r;
    {
        // The inner block destroys the world before the playback that was attached to it is reset.
        Engine::World world;
        world.AddOwnedSystem<Engine::InputSystem>();
        Game::Install(world, Engine::Options{});
        r.playback->Begin(world);
        world.LoadScene(r.playback->scene());
        // The player dictates the length of every step from the recorded frames, and stepping
        // stops at the first divergence.
        auto& player = *r.playback->player();
        while (!player.Done() && !player.divergence()) world.Step(player.NextSeconds());
        world.SendApplicationQuit();
        r.checkpoints = player.replay().checkpoints.size();
        r.matched = player.checkpointsMatched();
        r.divergence = player.divergence();
        player.End();
    }
    r.playback.reset();
    return r;
}

}  // namespace ReplayTest
