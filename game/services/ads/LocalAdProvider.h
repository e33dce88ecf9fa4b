#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ads {

enum class AdKind { Rewarded, Interstitial };

/// What the provider reports when a load or a show fails.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

/// Revenue reported for one impression.
struct AdValue {
    long long value = 0;
    std::string currencyCode;
};

/// What the provider says a rewarded advert earned.
struct AdReward {
    double amount = 0;
    std::string type;
};

/// Start-up status of the provider.
struct InitStatus {
    std::string adapter;
};

/// One loaded advert of the local provider. Shown as a full-screen overlay
/// with a countdown and a close button; it closes itself when the countdown
/// ends, so unattended runs always finish. Events run on the main thread.
class LocalAd : public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(AdKind kind, std::string unitId);

    AdKind kind() const { return _kind; }
    const std::string& unitId() const { return _unitId; }

    /// Loaded, not yet shown and not destroyed.
    bool CanShowAd() const;
    /// Shows the advert; `onEarned` (rewarded only) runs when the reward is earned.
    void Show(std::function<void(AdReward)> onEarned = {});
    void Destroy();
    bool destroyed() const { return _destroyed; }
    std::string GetResponseInfo() const;

    // Events.
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdError)> OnAdFullScreenContentFailed;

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
using AdPtr = std::shared_ptr<LocalAd>;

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
    static AdPtr Showing();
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
    static void SetShowing(AdPtr ad);
};

}  // namespace Ads
