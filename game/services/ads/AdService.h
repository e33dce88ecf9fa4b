#pragma once
// The advert service seen by the controllers: an interface, the null service
// beside it, and the one chosen at start-up (LocalAdService by default).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ads {

enum class AdKind { Rewarded, Interstitial };

/// What the service reports when a load or a show fails.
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

/// What the service says a rewarded advert earned.
struct AdReward {
    double amount = 0;
    std::string type;
};

/// Start-up status of the service.
struct InitStatus {
    std::string adapter;
};

/// One loaded advert. Its events run on the main thread.
class Ad {
public:
    virtual ~Ad() = default;
    /// Loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    /// Shows the advert; `onEarned` (rewarded only) runs when the reward is earned.
    virtual void Show(std::function<void(AdReward)> onEarned = {}) = 0;
    virtual void Destroy() = 0;
    virtual std::string GetResponseInfo() const = 0;

    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
};
using AdPtr = std::shared_ptr<Ad>;

class AdService {
public:
    using LoadCallback = std::function<void(AdPtr, std::optional<AdError>)>;
    virtual ~AdService() = default;
    /// Starts the service; `onComplete` gets a status, or none when it failed.
    virtual void Initialize(std::function<void(std::optional<InitStatus>)> onComplete) = 0;
    /// The two start-up options: pause the app while an advert shows in the
    /// background, raise advert events on the main thread.
    virtual void SetOptions(bool pauseOnBackground, bool eventsOnMainThread) = 0;
    /// Requests an advert; the callback runs when the load completes (maybe never).
    virtual void Load(AdKind kind, const std::string& unitId, LoadCallback onComplete) = 0;
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> onComplete) = 0;
    /// Advances pending loads and the advert on screen by real seconds.
    virtual void Tick(float realDt) = 0;
};

/// No adverts: start-up succeeds, loads never complete, so no advert is ever
/// available and nothing is logged as a failure.
class NullAdService : public AdService {
public:
    void Initialize(std::function<void(std::optional<InitStatus>)> onComplete) override {
        if (onComplete) onComplete(InitStatus{"null"});
    }
    void SetOptions(bool, bool) override {}
    void Load(AdKind, const std::string&, LoadCallback) override {}
    void OpenAdInspector(std::function<void(std::optional<AdError>)> onComplete) override {
        if (onComplete) onComplete(AdError{0, "No advert service"});
    }
    void Tick(float) override {}
};

/// The service in use; the local one until SetService chose another.
AdService& Service();
void SetService(std::unique_ptr<AdService> service);

}  // namespace Ads
