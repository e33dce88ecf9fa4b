// Scenes read each table at most once, however many objects use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/Game.h"
#include "game/collection/Catalogue.h"
#include "game/userdata/UserDataBase.h"

namespace {
// Builds a headless game world on a fresh save folder and a fixed random seed, then counts table
// parses while scenes run.
class SceneReads : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tf_scene_reads_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Engine::Settings::Clear();
        Engine::Prefs::SetDataDir(dir.string());
        UserData::UserDataBase::Unload();
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
        Engine::Screen::SetSize(540, 960);
        Engine::Audio::Init(true);
        Engine::Random::Seed(3);
        world = std::make_unique<Engine::World>();
        Engine::Options options;
        options.headless = true;
        Game::Install(*world, options);
        // Comes after Install, so parses made during the setup are not counted.
        Collection::Catalogue::ResetCounters();
    }
    void TearDown() override {
        // The world goes first, while the user data and the folder still exist for its objects.
        world.reset();
        UserData::UserDataBase::Unload();
        std::filesystem::remove_all(dir);
    }
    void ExpectEachTableReadAtMostOnce(size_t atLeast) {
        auto counts = Collection::Catalogue::ParseCounts();
        // Without this lower bound the loop would pass on an empty list of counts.
        EXPECT_GE(counts.size(), atLeast);
        for (const auto& [path, n] : counts) EXPECT_LE(n, 1) << path;
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine::World> world;
};
}  // namespace

TEST_F(SceneReads, ABattleAndTheMenuReadEachTableOnce) {
    world->LoadScene("InGame");
    // 1500 steps of 0.02 make 30 seconds of game time.
    for (int i = 0; i < 1500; ++i) world->Step(0.02);  // waves spawn, creeps fight and die
    ExpectEachTableReadAtMostOnce(6);

    world->LoadScene("MainScene");
    for (int i = 0; i < 50; ++i) world->Step(0.02);
    world->LoadScene("InGame");
    for (int i = 0; i < 200; ++i) world->Step(0.02);
    // The counters were not reset, so this covers all three scene loads: a table dropped and read
    // again on a scene change would count 2.
    ExpectEachTableReadAtMostOnce(6);
}
