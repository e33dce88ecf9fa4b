#pragma once
// The menu scene with a wall clock the test moves, and fresh advert and
// purchase services (the reward screens use both).
#include <optional>

#include "engine/settings/Settings.h"
#include "engine/ui/Selectable.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/ads/MobileAdsController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/purchases/LocalPurchaseService.h"
#include "game/ui/mainmenu/chest/RewardView.h"
#include "MenuFixture.h"
#include "tests/support/Clock.h"

class RewardsFixture : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        ResetServices();
        clock.emplace();  // 2024-01-01 12:00, local time = UTC
    }
    void TearDown() override {
        clock.reset();
        ResetServices();
        MenuSceneFixture::TearDown();
    }
    static void ResetServices() {
        Ads::RewardedAdController::DestroyAd();
        Ads::InterstitialAdController::DestroyAd();
        Ads::LocalAdProvider::Reset();
        Ads::MobileAdsController::_isInitialized().reset();
        Services::Purchases::SetService(nullptr);
        Services::Purchases::LocalPurchaseService::Reset();
        Services::Purchases::ResetPurchases();
    }
    void OpenMenu() {
        world.LoadScene("MainScene");
        Frames(3);
    }
    /// Taps the object named `name` (it must be there).
    void TapNamed(const char* name) {
        auto* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        Tap(o);
        Frames(20);  // popups grow in
    }
    bool Interactable(const char* name) {
        auto* o = world.Find(name);
        auto* b = o ? o->GetComponent<Engine::Ui::Button>() : nullptr;
        return b && b->interactable && o->activeInHierarchy();
    }
    /// The chest reward popup is open.
    static bool RewardOpen() {
        auto* view = ::Ui::Chest::RewardView::Existing();
        return view && view->isOpen();
    }
    /// The advert on screen closes as the player would close it.
    static void CloseAdvert() {
        if (auto ad = Ads::LocalAdProvider::Showing()) ad->Close();
    }
    std::optional<Support::ManualClock> clock;
};
