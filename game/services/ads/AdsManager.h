#pragma once
#include <functional>
#include <string>

#include "engine/core/World.h"

namespace Ads {

/// Persistent advert service: loads both adverts at start, paces the
/// interstitial (every third finished battle) and shows the notice that no
/// advert is available. Later copies remove themselves.
class AdsManager : public Engine::ComponentT<AdsManager> {
public:
    static constexpr const char* kNoticeText = "ADS is not available!\r\nPlease try later";

    static AdsManager* Instance();
    /// The running manager, created (with its overlay and the ads start-up) when missing.
    static AdsManager* Ensure();

    /// Shows a floating notice; set by the scene (the default draws it over the overlay canvas).
    std::function<void(const std::string&)> _popupTextView;

    void ShowAdTextNotice();
    /// Waits one second, then runs the pacing (victory screen).
    void DisplayInterstialAd();
    /// Runs the pacing at once (defeat screen).
    void DisplayInterstialAds();
    void CheckDisplayAdsInter();

    /// The last notice shown (tests, logs).
    static const std::string& lastNotice();

    int ExecutionOrder() const override { return -1500; }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Sequence DisplayLater();
    bool _duplicate = false;
};

}  // namespace Ads
