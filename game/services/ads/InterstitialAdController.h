#pragma once
#include <string>

#include "game/services/ads/AdService.h"

namespace Ads {

/// The one interstitial advert slot. hasWatchedAd tells the results screens
/// that they may go on (the advert closed, failed, or none was due).
class InterstitialAdController {
public:
    static inline bool hasWatchedAd = false;

    /// Unit id (setting "ads.interstitialUnitId").
    static std::string adUnitId();

    static void LoadAd();
    static void ShowAd();
    static void DestroyAd();
    static bool IsAvailableAd();
    static void LogResponseInfo();
    static void RegisterEventHandlers(const AdPtr& ad);

    static AdPtr held();
};

}  // namespace Ads
