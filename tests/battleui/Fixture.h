#pragma once
// A battle world over the real assets plus a small stage pack, a private
// save, and helpers to run frames, win or lose the battle and press buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/EventManager.h"
#include "game/battle/GameState.h"
#include "game/battle/StageManager.h"
#include "game/battle/TargetDummy.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/scenes/InGameScene.h"
#include "game/services/ads/AdOverlay.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/ads/MobileAdsController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/services/rating/ReviewProvider.h"
#include "game/ui/battle/BattleUi.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace BattleUiTest {

inline void ResetAds() {
    Ads::RewardedAdController::DestroyAd();
    Ads::InterstitialAdController::DestroyAd();
    Ads::LocalAdProvider::Reset();
    Ads::InterstitialAdController::hasWatchedAd = false;
    Ads::MobileAdsController::_isInitialized().reset();
    Services::Rating::ReviewProvider::Reset();
}

/// Settings, save and advert state reset per test; a world on a 540x960 screen.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() / ("tankfall-battleui-" + std::to_string(::getpid())) /
               (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        Engine::Settings::Clear();
        Engine::RunReport::Clear();
        Engine::Prefs::SetDataDir(_dir.string());
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        Engine::Resources::SetRoots(
            {std::string(TANKFALL_SOURCE_DIR) + "/assets", std::string(TANKFALL_TEST_DIR) + "/fixture"});
        Engine::Resources::ClearCache();
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        Engine::Log::SetStderr(false);
        Services::Analytics::AnalyticsInit::Shutdown();
        ResetAds();
        world = std::make_unique<Engine::World>();
        world->AddOwnedSystem<Engine::InputSystem>();
        Engine::Ui::UiSystem::Ensure(*world);
        world->RegisterScene("MainScene", [] {});
    }
    void TearDown() override {
        world.reset();
        ResetAds();
        Engine::Settings::Clear();
        Engine::Resources::ClearCache();
        UserData::UserDataBase::Unload();
        UserData::TutorialDataBase::Unload();
        std::filesystem::remove_all(_dir);
        Engine::Log::SetStderr(true);
    }

    /// Real seconds of frames of `dt`.
    void Run(double seconds, double dt = 1.0 / 50) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) world->Step(dt);
    }
    /// The first active button of that name, or nullptr.
    Engine::Ui::Button* FindButton(const std::string& name) const {
        for (auto* b : world->FindObjectsOfType<Engine::Ui::Button>())
            if (b->gameObject()->name == name && b->gameObject()->activeInHierarchy()) return b;
        return nullptr;
    }
    /// Taps the button as a player would (inside frames, so scene changes wait for the frame's end).
    void Tap(Engine::Ui::Button* b) {
        ASSERT_TRUE(b);
        Engine::Rect r = Engine::Ui::RectOf(b->gameObject())->ScreenRect();
        Engine::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FingerDown(0, c);
        world->Step(1.0 / 50);
        Engine::Input::FingerUp(0, c);
        world->Step(1.0 / 50);
    }
    template <class T>
    T* Find() const {
        return world->FindObjectOfType<T>(true);
    }

    std::unique_ptr<Engine::World> world;

private:
    std::filesystem::path _dir;
};

/// The "InGame" scene with the battle screens, on the fixture stages.
class BattleScene : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Gameplay::PlayCore::InstallPlayerTemplates();
        Game::Scenes::RegisterInGame(*world);
        Game::Scenes::AddInGamePart("battle-ui", [](Game::Scenes::InGameScene& s) {
            Ui::Battle::BuildBattleUi(*s.world);
        });
    }
    void TearDown() override {
        Game::Scenes::RemoveInGamePart("battle-ui");
        Fixture::TearDown();
    }
    /// Plays stage `stage` (the save's highest level) and runs until the first wave is out.
    void StartStage(int stage) {
        if (stage != UserData::UserDataBase::GetStageHighestLevel()) UserData::UserDataBase::SetHighestLevel(stage);
        world->LoadScene("InGame");
        Run(1.0);
    }
    /// Kills the dummies on the field now (no victory unless it was the last wave).
    void KillAllOnce() {
        for (auto& r : world->Roots())
            for (auto* d : r->GetComponentsInChildren<Manager::TargetDummy>())
                if (!d->dead()) d->Kill();
        Run(0.05);
    }
    /// Kills every wave as it comes, up to the victory.
    void KillAll() {
        for (int pass = 0; pass < 5; ++pass) {
            for (auto& r : world->Roots())
                for (auto* d : r->GetComponentsInChildren<Manager::TargetDummy>())
                    if (!d->dead()) d->Kill();
            if (Manager::StageManager::IsVictoryRaised()) return;
            Run(3);
        }
    }
    Gameplay::PlayCore::PlayerController* Tank() const { return Gameplay::PlayCore::PlayerController::Current(); }
};

}  // namespace BattleUiTest
