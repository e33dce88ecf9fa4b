#pragma once
// A battle world over the real assets plus a small stage pack, a private
// save, and helpers to run frames, win or lose the battle and press buttons.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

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
#include "tests/support/DataDirTest.h"

namespace BattleUiTest {

/// Fresh globals (adverts and analytics too, see Support::ResetGlobals), a
/// data folder of the test's own, the stage pack of fixture/ over the game's
/// assets, and a world on a 540x960 screen.
class Fixture : public Support::DataDirTest {
protected:
    std::vector<std::string> ExtraAssetRoots() const override { return {std::string(TANKFALL_TEST_DIR) + "/fixture"}; }
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Log::SetStderr(false);
        world = std::make_unique<Engine::World>();
        world->AddOwnedSystem<Engine::InputSystem>();
        Engine::Ui::UiSystem::Ensure(*world);
        world->RegisterScene("MainScene", [] {});
    }
    void TearDown() override {
        world.reset();
        DataDirTest::TearDown();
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
