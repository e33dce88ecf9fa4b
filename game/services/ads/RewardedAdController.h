#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/services/ads/AdService.h"

namespace Ads {

using OnRewardedAdHandle = std::function<void()>;

/// The one rewarded advert slot. Features check IsAvailableAd(), call
/// ShowAd(), then subscribe their handler to rewardedAdEvent: ShowAd() clears
/// the event, and the handlers run once, when the advert closes.
class RewardedAdController {
public:
    /// Unit id (setting "ads.rewardedUnitId").
    static std::string adUnitId();
    static Engine::Event<>& rewardedAdEvent();
    /// Subscribes a reward handler (after ShowAd()).
    static void Subscribe(OnRewardedAdHandle handler);

    static void LoadAd();
    static void ShowAd();
    static void DestroyAd();
    static bool IsAvailableAd();
    static void LogResponseInfo();
    static void RegisterEventHandlers(const AdPtr& ad);

    /// The held advert (tests, the overlay).
    static AdPtr held();
};

}  // namespace Ads
