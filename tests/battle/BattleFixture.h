#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/GameState.h"
#include "game/battle/TargetDummy.h"
#include "game/scenes/InGameScene.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"
#include "tests/support/TempDir.h"

namespace BattleTest {

inline std::string FixtureDir() { return std::string(TANKFALL_TEST_DIR) + "/fixture"; }

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

/// Fresh globals, a data folder of the test's own, the fixture pack over the
/// game's assets, an analytics file, and an overlay root where a test can put
/// its own assets.
class BattleFixture : public Support::DataDirTest {
protected:
    std::vector<std::string> ExtraAssetRoots() const override { return {FixtureDir(), _scratch.str()}; }
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        analyticsFile = (_analytics / "analytics.jsonl").string();
        Engine::Settings::Set("analytics.file", analyticsFile);
        world = std::make_unique<Engine::World>();
        Game::Scenes::RegisterInGame(*world);
    }
    void TearDown() override {
        world.reset();
        DataDirTest::TearDown();
    }

    /// Writes an asset into the overlay root (it wins over the fixture pack).
    void Overlay(const std::string& relPath, const std::string& text) {
        auto p = _scratch / relPath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        Engine::Resources::ClearCache();
    }
    /// Dummies that never die by themselves (the test kills them).
    void ManualDummies() { Overlay("Prefabs/Enemy/Dummy.json", R"({"builder": "TargetDummy", "exp": 15})"); }

    void LoadInGame() { world->LoadScene("InGame"); }
    /// Runs frames of 1/50 s until `seconds` of real time have passed.
    void Run(double seconds, double dt = 0.02) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) world->Step(dt);
    }
    std::vector<std::string> AnalyticsLines() const { return ReadLines(analyticsFile); }

    std::unique_ptr<Engine::World> world;
    std::string analyticsFile;

private:
    Support::TempDir _scratch{"battle-overlay"};
    Support::TempDir _analytics{"battle-analytics"};
};

/// Live dummies of the scene.
inline std::vector<Manager::TargetDummy*> LiveDummies(Engine::World& w) {
    std::vector<Manager::TargetDummy*> out;
    for (auto& r : w.Roots())
        for (auto* d : r->GetComponentsInChildren<Manager::TargetDummy>()) out.push_back(d);
    return out;
}

}  // namespace BattleTest
