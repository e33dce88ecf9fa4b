#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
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

/// A fresh world over the fixture pack, with a scratch data folder, an
/// analytics file and an overlay root where a test can put its own assets.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() / ("tankfall-battleflow-" + std::to_string(::getpid())) /
               (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
        fs::create_directories(_dir / "overlay");
        Engine::Settings::Clear();
        Engine::RunReport::Clear();
        Engine::Prefs::SetDataDir((_dir / "data").string());
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        Engine::Resources::SetRoots({FixtureDir(), (_dir / "overlay").string()});
        Engine::Resources::ClearCache();
        Engine::Screen::SetSize(540, 960);
        analyticsFile = (_dir / "analytics.jsonl").string();
        Engine::Settings::Set("analytics.file", analyticsFile);
        Services::Analytics::AnalyticsInit::Shutdown();
        world = std::make_unique<Engine::World>();
        Game::Scenes::RegisterInGame(*world);
    }
    void TearDown() override {
        world.reset();
        Services::Analytics::AnalyticsInit::Shutdown();
        Engine::Settings::Clear();
        Engine::Resources::ClearCache();
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        std::filesystem::remove_all(_dir);
    }

    /// Writes an asset into the overlay root (it wins over the fixture pack).
    void Overlay(const std::string& relPath, const std::string& text) {
        auto p = _dir / "overlay" / relPath;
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
    std::filesystem::path _dir;
};

/// Live dummies of the scene.
inline std::vector<Manager::TargetDummy*> LiveDummies(Engine::World& w) {
    std::vector<Manager::TargetDummy*> out;
    for (auto& r : w.Roots())
        for (auto* d : r->GetComponentsInChildren<Manager::TargetDummy>()) out.push_back(d);
    return out;
}

}  // namespace BattleTest
