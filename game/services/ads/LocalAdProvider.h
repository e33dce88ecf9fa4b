#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/ads/AdService.h"

namespace Ads {

/// One loaded advert of the local provider. Shown as a full-screen overlay
/// with a countdown and a close button; it closes itself when the countdown
/// ends, so unattended runs always finish. Events run on the main thread.
class LocalAd : public Ad, public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(AdKind kind, std::string unitId);

    AdKind kind() const { return _kind; }
    const std::string& unitId() const { return _unitId; }

    bool CanShowAd() const override;
    void Show(std::function<void(AdReward)> onEarned = {}) override;
    void Destroy() override;
    bool destroyed() const { return _destroyed; }
    std::string GetResponseInfo() const override;

    // The overlay's controls and state.
    bool isShowing() const { return _showing; }
    /// Seconds left before the advert closes itself.
    float remaining() const { return _remaining; }
    float length() const { return _length; }
    /// The player closes the advert (early or not).
    void Close();
    /// The player taps the advert.
    void Click();
    /// Advances the countdown by real seconds.
    void Tick(float realDt);

private:
    AdKind _kind;
    std::string _unitId;
    bool _shown = false;
    bool _showing = false;
    bool _destroyed = false;
    bool _earned = false;
    float _remaining = 0;
    float _length = 0;
    std::function<void(AdReward)> _onEarned;
};
using LocalAdPtr = std::shared_ptr<LocalAd>;

/// The local advert service. Its switches are run settings:
///   ads.noFill, ads.failLoad, ads.failOpen (and the same under
///   ads.rewarded.* / ads.interstitial.* for one kind only),
///   ads.seconds (countdown, default 5), ads.loadSeconds (default 0: loads
///   complete at once), ads.initFail (start-up reports no status).
class LocalAdProvider {
public:
    using LoadCallback = std::function<void(AdPtr, std::optional<AdError>)>;

    static void Initialize(std::function<void(std::optional<InitStatus>)> onComplete);
    static void SetiOSAppPauseOnBackground(bool value);
    static void SetRaiseAdEventsOnMainThread(bool value);
    static bool raiseAdEventsOnMainThread();

    /// Requests an advert; the callback runs when the load completes.
    static void Load(AdKind kind, const std::string& unitId, LoadCallback onComplete);
    static void OpenAdInspector(std::function<void(std::optional<AdError>)> onComplete);

    /// The advert on screen, or nullptr.
    static LocalAdPtr Showing();
    /// Advances pending loads and the advert on screen (real seconds).
    static void Tick(float realDt);
    /// Loads still waiting to complete.
    static int PendingLoads();
    /// Drops all state (tests, a fresh start).
    static void Reset();

    /// Setting of a switch for one kind ("ads.rewarded.noFill", then "ads.noFill").
    static bool Switch(AdKind kind, const std::string& name);

private:
    friend class LocalAd;
    static void SetShowing(LocalAdPtr ad);
};

/// The local provider behind the advert service interface.
class LocalAdService : public AdService {
public:
    void Initialize(std::function<void(std::optional<InitStatus>)> onComplete) override {
        LocalAdProvider::Initialize(std::move(onComplete));
    }
    void SetOptions(bool pauseOnBackground, bool eventsOnMainThread) override {
        LocalAdProvider::SetiOSAppPauseOnBackground(pauseOnBackground);
        LocalAdProvider::SetRaiseAdEventsOnMainThread(eventsOnMainThread);
    }
    void Load(AdKind kind, const std::string& unitId, LoadCallback onComplete) override {
        LocalAdProvider::Load(kind, unitId, std::move(onComplete));
    }
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onComplete) override {
        LocalAdProvider::OpenAdInspector(std::move(onComplete));
    }
    void Tick(float realDt) override { LocalAdProvider::Tick(realDt); }
};

}  // namespace Ads
