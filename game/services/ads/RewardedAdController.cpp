/*
 * Keeps one rewarded advert in a shared slot and hands out its reward through a shared event.
 * ShowAd clears the event and shows the advert, the caller subscribes after that, and the closed
 * handler invokes the event and loads the next advert. Destroying the held advert also clears the
 * event, so a handler does not carry over to the advert that follows.
 */
#include "game/services/ads/RewardedAdController.h"

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"
#include "game/services/analytics/AnalyticsInit.h"

namespace Ads {

namespace {
AdPtr& HeldRewarded() {
    static AdPtr ad;
    return ad;
}
Engine::Event<>& Reward() {
    static Engine::Event<> e;
    return e;
}
// The event holds a single handler that does nothing.
void ResetRewardEvent() {
    Reward().Clear();
    Reward().Subscribe([] {});
}
}  // namespace

using Services::Analytics::AnalyticsEventName;
using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsEventParamValue;
using Services::Analytics::AnalyticsInit;

namespace {
const Engine::TextSetting RewardedUnitId{
    {.key = "ads.rewardedUnitId", .fallback = "local-rewarded-unit", .help = "unit of the rewarded adverts"}};
}  // namespace

std::string RewardedAdController::adUnitId() { return RewardedUnitId.Get(); }

Engine::Event<>& RewardedAdController::rewardedAdEvent() { return Reward(); }

// Call this after ShowAd, which drops the handlers subscribed before it. An empty handler is
// ignored.
void RewardedAdController::Subscribe(OnRewardedAdHandle handler) {
    if (handler) Reward().Subscribe(std::move(handler));
}

AdPtr RewardedAdController::held() { return HeldRewarded(); }

void RewardedAdController::LoadAd() {
    // Besides freeing the slot, this resets the reward event, so subscribers to the old advert are
    // lost here.
    if (HeldRewarded()) DestroyAd();
    Engine::Log::Info("Loading rewarded ad.");
    Service().Load(AdKind::Rewarded, adUnitId(), [](AdPtr ad, std::optional<AdError> error) {
        if (error) {
            AnalyticsInit::AnalyticsAdLoadError(AnalyticsEventName::rewarded_ad_error,
                                                Services::Analytics::AdLoadError{error->code, error->message});
            Engine::Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
            return;
        }
        if (!ad) {
            AnalyticsInit::AnalyticsAdLoadError(AnalyticsEventName::rewarded_ad_null, std::nullopt);
            Engine::Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
            return;
        }
        Engine::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
        HeldRewarded() = ad;
        RegisterEventHandlers(ad);
    });
}

void RewardedAdController::ShowAd() {
    // Comes before the readiness check, so a handler left from an earlier attempt is dropped even
    // when nothing can be shown.
    ResetRewardEvent();
    // Holds the advert through Show, since a failed open reloads and resets the slot before Show
    // returns.
    auto ad = HeldRewarded();
    if (!ad || !ad->CanShowAd()) {
        Engine::Log::Error("Rewarded ad is not ready yet.");
        return;
    }
    Engine::Log::Info("Showing rewarded ad.");
    // This callback only logs; the game's reward goes through the event when the advert closes.
    ad->Show([](AdReward reward) {
        Engine::Log::Info(Engine::Log::Str("Rewarded ad granted a reward: ", reward.amount, " ", reward.type));
    });
}

void RewardedAdController::DestroyAd() {
    if (!HeldRewarded()) return;
    Engine::Log::Info("Destroying rewarded ad.");
    HeldRewarded()->Destroy();
    HeldRewarded().reset();
    ResetRewardEvent();
}

// False from the moment the advert is shown until a new one has loaded.
bool RewardedAdController::IsAvailableAd() { return HeldRewarded() && HeldRewarded()->CanShowAd(); }

void RewardedAdController::LogResponseInfo() {
    if (HeldRewarded()) Engine::Log::Info(HeldRewarded()->GetResponseInfo());
}

void RewardedAdController::RegisterEventHandlers(const AdPtr& ad) {
    ad->OnAdPaid = [](AdValue v) {
        Engine::Log::Info(Engine::Log::Str("Rewarded ad paid ", v.value, " ", v.currencyCode, "."));
    };
    ad->OnAdImpressionRecorded = [] { Engine::Log::Info("Rewarded ad recorded an impression."); };
    ad->OnAdClicked = [] { Engine::Log::Info("Rewarded ad was clicked."); };
    ad->OnAdFullScreenContentOpened = [] {
        AnalyticsInit::AnalyticsAdEvent(AnalyticsEventName::rewarded_ad, AnalyticsEventParamName::total_open,
                                        AnalyticsEventParamValue::times);
        Engine::Log::Info("Rewarded ad full screen content opened.");
    };
    ad->OnAdFullScreenContentClosed = [] {
        // The reward is granted on close, earned or not.
        if (!Reward().Empty()) Reward().Invoke();
        // Must follow Invoke: LoadAd destroys the held advert, which clears the event, so the
        // other order would drop the subscribers before they ran.
        LoadAd();
    };
    // A failed open grants nothing: the event is not invoked, and the reload clears it along with
    // the held advert.
    ad->OnAdFullScreenContentFailed = [](AdError) { LoadAd(); };
}

}  // namespace Ads
