/*
 * Runs the game's adverts from one persistent object: it loads both kinds at start, passes real
 * time to the chosen service and decides when an interstitial is due. A results screen starts the
 * pacing through one of the two display methods, and hasWatchedAd then tells it when to go on.
 * Awake settles which copy owns the instance slot, and the later callbacks rely on that.
 */
#include "game/services/ads/AdsManager.h"

#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "game/services/ads/AdOverlay.h"
#include "game/services/ads/AdsServices.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/ads/MobileAdsController.h"
#include "game/services/ads/RewardedAdController.h"

namespace Ads {

namespace {
Engine::InstanceSlot<AdsManager>& AdsManagerSlot() {
    static Engine::InstanceSlot<AdsManager> slot;
    return slot;
}
std::string& LastNotice() {
    static std::string s;
    return s;
}
}  // namespace

AdsManager* AdsManager::Instance() { return AdsManagerSlot().Get(); }

AdsManager* AdsManager::Ensure() {
    if (auto* m = Instance()) return m;
    auto& world = Engine::World::Get();
    auto* obj = world.CreateObject("AdsManager");
    auto* m = obj->AddComponent<AdsManager>();
    obj->AddComponent<MobileAdsController>();
    return m;
}

const std::string& AdsManager::lastNotice() { return LastNotice(); }

void AdsManager::Awake() {
    if (Instance() && Instance() != this) {
        _duplicate = true;
        Engine::World::Get().Destroy(gameObject());
        return;
    }
    AdsManagerSlot().Set(this);
    Engine::World::Get().DontDestroyOnLoad(gameObject());
    AdOverlay::Create();
}

void AdsManager::OnEnable() {
    // The same guard stands in Start and Update: without it an extra copy would clear a flag in
    // use, reload the held adverts or tick the service twice in a frame.
    if (_duplicate) return;
    InterstitialAdController::hasWatchedAd = false;
}

void AdsManager::Start() {
    if (_duplicate) return;
    InterstitialAdController::LoadAd();
    RewardedAdController::LoadAd();
}

void AdsManager::Update() {
    if (_duplicate) return;
    Service().Tick(Engine::Time::unscaledDeltaTime());
}

void AdsManager::OnDestroy() { AdsManagerSlot().Clear(this); }

void AdsManager::ShowAdTextNotice() {
    LastNotice() = kNoticeText;
    Engine::Log::Info("Advert notice shown.");
    // A popup set by the scene replaces the overlay; with neither present, only the log and
    // lastNotice carry the text.
    if (_popupTextView) {
        _popupTextView(kNoticeText);
        return;
    }
    if (auto* overlay = AdOverlay::Instance()) overlay->ShowNotice(kNoticeText);
}

void AdsManager::DisplayInterstialAd() {
    // The results screen waits for this run of the pacing, not an earlier one.
    InterstitialAdController::hasWatchedAd = false;
    StartSequence(DisplayLater());
}

Engine::Sequence AdsManager::DisplayLater() {
    co_await Engine::Seconds(1);
    CheckDisplayAdsInter();
}

void AdsManager::DisplayInterstialAds() {
    InterstitialAdController::hasWatchedAd = false;
    CheckDisplayAdsInter();
}

void AdsManager::CheckDisplayAdsInter() {
    // Counts 1 and 2 release the results screen at once; 3 tries an advert and restarts the count,
    // even when none is ready.
    if (AdsServices::GetCountEndGameTimes() == 3) {
        // Must come before ShowAd, which may set the flag to true before it returns; clearing it
        // afterwards would leave the screen waiting.
        InterstitialAdController::hasWatchedAd = false;
        InterstitialAdController::ShowAd();
        AdsServices::ResetCountEndGameTimes();
    } else {
        InterstitialAdController::hasWatchedAd = true;
    }
}

}  // namespace Ads
