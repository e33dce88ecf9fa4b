/*
 * Keeps one interstitial advert in a shared slot and shows it on request. LoadAd empties the slot
 * and asks the service for an advert, and the load callback stores the result and attaches its
 * events. When the advert closes or fails to open, its handler calls LoadAd again, so the next one
 * is requested without the caller's help. Load failures, failed opens, closes and a ShowAd with
 * nothing ready all set hasWatchedAd, so a waiting screen can go on.
 */
#include "game/services/ads/InterstitialAdController.h"

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"
#include "game/services/analytics/AnalyticsInit.h"

namespace Ads {

namespace {
AdPtr& HeldInterstitial() {
    static AdPtr ad;
    return ad;
}
}  // namespace

using Services::Analytics::AnalyticsEventName;
using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsEventParamValue;
using Services::Analytics::AnalyticsInit;

namespace {
const Engine::TextSetting InterstitialUnitId{
    {.key = "ads.interstitialUnitId", .fallback = "local-interstitial-unit", .help = "unit of the interstitial adverts"}};
}  // namespace

std::string InterstitialAdController::adUnitId() { return InterstitialUnitId.Get(); }

AdPtr InterstitialAdController::held() { return HeldInterstitial(); }

void InterstitialAdController::LoadAd() {
    // The old advert goes before the request, so the slot stays empty if the new load fails.
    if (HeldInterstitial()) DestroyAd();
    Engine::Log::Info("Loading interstitial ad.");
    // The local service runs this callback inside Load when its delay is 0, so the slot may
    // already be filled when LoadAd returns.
    Service().Load(AdKind::Interstitial, adUnitId(), [](AdPtr ad, std::optional<AdError> error) {
        if (error) {
            hasWatchedAd = true;
            AnalyticsInit::AnalyticsAdLoadError(AnalyticsEventName::interstitial_ad_error,
                                                Services::Analytics::AdLoadError{error->code, error->message});
            Engine::Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
            return;
        }
        // Neither advert nor error is what the local service delivers when its "noFill" switch is
        // on.
        if (!ad) {
            hasWatchedAd = true;
            AnalyticsInit::AnalyticsAdLoadError(AnalyticsEventName::interstitial_ad_null, std::nullopt);
            Engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
            return;
        }
        Engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
        HeldInterstitial() = ad;
        RegisterEventHandlers(ad);
    });
}

void InterstitialAdController::ShowAd() {
    // The copied pointer keeps the advert alive through Show: a failed open calls LoadAd, which
    // resets the slot while Show is still running.
    auto ad = HeldInterstitial();
    if (ad && ad->CanShowAd()) {
        Engine::Log::Info("Showing interstitial ad.");
        ad->Show();
        return;
    }
    Engine::Log::Error("Interstitial ad is not ready yet.");
    hasWatchedAd = true;
}

void InterstitialAdController::DestroyAd() {
    if (!HeldInterstitial()) return;
    Engine::Log::Info("Destroying interstitial ad.");
    HeldInterstitial()->Destroy();
    HeldInterstitial().reset();
}

// An advert that has been shown no longer counts, even while the slot still holds it.
bool InterstitialAdController::IsAvailableAd() { return HeldInterstitial() && HeldInterstitial()->CanShowAd(); }

void InterstitialAdController::LogResponseInfo() {
    if (HeldInterstitial()) Engine::Log::Info(HeldInterstitial()->GetResponseInfo());
}

void InterstitialAdController::RegisterEventHandlers(const AdPtr& ad) {
    ad->OnAdPaid = [](AdValue v) {
        Engine::Log::Info(Engine::Log::Str("Interstitial ad paid ", v.value, " ", v.currencyCode, "."));
    };
    ad->OnAdImpressionRecorded = [] { Engine::Log::Info("Interstitial ad recorded an impression."); };
    ad->OnAdClicked = [] { Engine::Log::Info("Interstitial ad was clicked."); };
    ad->OnAdFullScreenContentOpened = [] {
        AnalyticsInit::AnalyticsAdEvent(AnalyticsEventName::interstitial_ad, AnalyticsEventParamName::total_open,
                                        AnalyticsEventParamValue::times);
        Engine::Log::Info("Interstitial ad full screen content opened.");
    };
    ad->OnAdFullScreenContentClosed = [] {
        hasWatchedAd = true;
        // This destroys the advert whose handler is running and drops the slot's reference to it.
        // LocalAd stays valid because Close holds a pointer to itself during the event.
        LoadAd();
        Engine::Log::Info("Interstitial ad full screen content closed.");
    };
    ad->OnAdFullScreenContentFailed = [](AdError error) {
        hasWatchedAd = true;
        // The replacement is loaded but not shown, so an advert that keeps failing to open does
        // not loop.
        LoadAd();
        Engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    };
}

}  // namespace Ads
