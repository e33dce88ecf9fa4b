/*
 * Simulates an advert service inside the game, with run settings that choose delays and failures.
 * Load either completes at once or queues a request that Tick counts down, and the result is a new
 * LocalAd, an error or neither. Show puts an advert in the shared showing slot, after which Tick
 * runs its countdown and closes it at zero. The state is shared by the whole process and has no
 * locking, so calls belong on one thread.
 */
#include "game/services/ads/LocalAdProvider.h"

#include <vector>

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"
#include "game/services/ServiceSlot.h"

namespace Ads {

namespace {

struct PendingLoad {
    AdKind kind;
    std::string unitId;
    LocalAdProvider::LoadCallback callback;
    float remaining = 0;
};

struct State {
    std::vector<PendingLoad> pending;
    LocalAdPtr showing;
    bool pauseOnBackground = false;
    bool mainThreadEvents = false;
    long long served = 0;
};

State& S() {
    static State s;
    return s;
}

const char* KindKey(AdKind k) { return k == AdKind::Rewarded ? "rewarded" : "interstitial"; }

const Engine::NumberSetting AdLength{
    {.key = "ads.seconds", .fallback = 5, .min = 0, .max = 600, .help = "countdown of the local advert"}};
const Engine::NumberSetting LoadDelay{{.key = "ads.loadSeconds",
                                       .fallback = 0,
                                       .min = 0,
                                       .max = 600,
                                       .help = "seconds an advert takes to load (0: at once)"}};
const Engine::SwitchSetting InitFail{{.key = "ads.initFail", .help = "the advert service reports no status"}};

// A failure switch for every advert, and one for each kind that wins when set.
struct AdSwitch {
    // Short name that callers pass to Switch, not the full setting key.
    const char* name;
    Engine::SwitchSetting any, rewarded, interstitial;
};
const AdSwitch Switches[] = {
    {"noFill",
     Engine::SwitchSetting{{.key = "ads.noFill", .help = "loads find no advert"}},
     Engine::SwitchSetting{{.key = "ads.rewarded.noFill", .help = "ads.noFill for rewarded adverts"}},
     Engine::SwitchSetting{{.key = "ads.interstitial.noFill", .help = "ads.noFill for interstitial adverts"}}},
    {"failLoad",
     Engine::SwitchSetting{{.key = "ads.failLoad", .help = "loads fail with a network error"}},
     Engine::SwitchSetting{{.key = "ads.rewarded.failLoad", .help = "ads.failLoad for rewarded adverts"}},
     Engine::SwitchSetting{{.key = "ads.interstitial.failLoad", .help = "ads.failLoad for interstitial adverts"}}},
    {"failOpen",
     Engine::SwitchSetting{{.key = "ads.failOpen", .help = "a loaded advert fails to open"}},
     Engine::SwitchSetting{{.key = "ads.rewarded.failOpen", .help = "ads.failOpen for rewarded adverts"}},
     Engine::SwitchSetting{{.key = "ads.interstitial.failOpen", .help = "ads.failOpen for interstitial adverts"}}},
};

float AdSeconds() { return static_cast<float>(AdLength.Get()); }

// Reports a load exactly one way: "failLoad" is tested first and gives an error, so it wins over
// "noFill" when both are on.
void Complete(PendingLoad& p) {
    LocalAdPtr ad;
    std::optional<AdError> error;
    if (LocalAdProvider::Switch(p.kind, "failLoad")) {
        error = AdError{3, "No network connection (local advert set to fail loading)"};
    } else if (!LocalAdProvider::Switch(p.kind, "noFill")) {
        ad = std::make_shared<LocalAd>(p.kind, p.unitId);
    }
    // "noFill": no advert and no error.
    auto cb = std::move(p.callback);
    if (cb) cb(ad, error);
}

}  // namespace

std::string AdError::ToString() const { return Engine::Log::Str("Code: ", code, ", Message: ", message); }

LocalAd::LocalAd(AdKind kind, std::string unitId) : _kind(kind), _unitId(std::move(unitId)) {}

bool LocalAd::CanShowAd() const { return !_destroyed && !_shown; }

void LocalAd::Show(std::function<void(AdReward)> onEarned) {
    if (!CanShowAd()) return;
    auto self = shared_from_this();  // handlers may drop the last reference
    // Set before the failure checks, so an advert that fails to open is used up too: CanShowAd
    // turns false and another try needs a new load.
    _shown = true;
    if (LocalAdProvider::Switch(_kind, "failOpen")) {
        if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{1, "Local advert set to fail opening"});
        return;
    }
    if (auto other = LocalAdProvider::Showing(); other && other->isShowing()) {
        if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{2, "Another advert is on screen"});
        return;
    }
    _onEarned = std::move(onEarned);
    _showing = true;
    _length = _remaining = AdSeconds();
    // The slot is filled before the events run, so a handler that asks for Showing already finds
    // this advert.
    LocalAdProvider::SetShowing(shared_from_this());
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    if (OnAdImpressionRecorded) OnAdImpressionRecorded();
    if (OnAdPaid) OnAdPaid(AdValue{_kind == AdKind::Rewarded ? 12000 : 4000, "USD"});
    // A countdown of 0 ends on the next Tick, never inside Show: the caller
    // subscribes its handlers once Show returns.
}

// Takes the advert off the screen without running the closed event, so a caller that waits for
// that event gets nothing from here.
void LocalAd::Destroy() {
    _destroyed = true;
    if (_showing) {
        _showing = false;
        // The slot may hold a different advert by now, and that one must stay.
        if (LocalAdProvider::Showing().get() == this) LocalAdProvider::SetShowing(nullptr);
    }
}

std::string LocalAd::GetResponseInfo() const {
    return Engine::Log::Str("{ adapter: local, kind: ", KindKey(_kind), ", unit: ", _unitId, " }");
}

void LocalAd::Close() {
    if (!_showing) return;
    auto self = shared_from_this();
    // The flag and the slot are cleared before the event. A repeated Close then does nothing, and
    // the handler can destroy this advert or show another without meeting "Another advert is on
    // screen".
    _showing = false;
    if (LocalAdProvider::Showing().get() == this) LocalAdProvider::SetShowing(nullptr);
    if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
}

void LocalAd::Click() {
    if (_showing && OnAdClicked) OnAdClicked();
}

void LocalAd::Tick(float realDt) {
    if (!_showing) return;
    auto self = shared_from_this();
    // With a length of 5 and ticks of 2 seconds, 3, 1 and then -1 remain; the third tick earns the
    // reward, sets the rest to 0 and closes. An early Close skips this, so onEarned does not run.
    _remaining -= realDt;
    if (_kind == AdKind::Rewarded && !_earned && _remaining <= 0) {
        _earned = true;
        if (_onEarned) _onEarned(AdReward{10, "Reward"});
    }
    if (_remaining <= 0) {
        _remaining = 0;
        // If the reward handler has already closed or destroyed the advert, Close sees that it is
        // not showing and returns.
        Close();
    }
}

void LocalAdProvider::Initialize(std::function<void(std::optional<InitStatus>)> onComplete) {
    if (!onComplete) return;
    // No status means that start-up failed; MobileAdsController then goes back to its not started
    // state.
    if (InitFail.Get()) onComplete(std::nullopt);
    else onComplete(InitStatus{"local"});
}

void LocalAdProvider::SetiOSAppPauseOnBackground(bool value) { S().pauseOnBackground = value; }
void LocalAdProvider::SetRaiseAdEventsOnMainThread(bool value) { S().mainThreadEvents = value; }
bool LocalAdProvider::raiseAdEventsOnMainThread() { return S().mainThreadEvents; }

void LocalAdProvider::Load(AdKind kind, const std::string& unitId, LoadCallback onComplete) {
    PendingLoad p{kind, unitId, std::move(onComplete), 0};
    double delay = LoadDelay.Get();
    // Without a delay the callback runs before Load returns, so the caller must have its own state
    // ready before the call.
    if (delay <= 0) {
        Complete(p);
        return;
    }
    p.remaining = static_cast<float>(delay);
    S().pending.push_back(std::move(p));
}

void LocalAdProvider::OpenAdInspector(std::function<void(std::optional<AdError>)> onComplete) {
    if (onComplete) onComplete(AdError{0, "The local advert service has no inspector"});
}

LocalAdPtr LocalAdProvider::Showing() { return S().showing; }

void LocalAdProvider::SetShowing(LocalAdPtr ad) { S().showing = std::move(ad); }

void LocalAdProvider::Tick(float realDt) {
    auto& s = S();
    if (!s.pending.empty()) {
        // Due loads leave the queue before a callback runs, because a callback may call Load and
        // grow the vector, which would invalidate the iterator. A request queued that way is first
        // counted down on the next Tick. With a delay of 0.5 and ticks of 0.2, a load completes on
        // the third.
        std::vector<PendingLoad> due;
        for (auto it = s.pending.begin(); it != s.pending.end();) {
            it->remaining -= realDt;
            if (it->remaining <= 0) {
                due.push_back(std::move(*it));
                it = s.pending.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& p : due) Complete(p);
    }
    // Read after the loads complete, so an advert shown by a load callback is ticked in this same
    // pass. The local copy keeps it alive when Close clears the slot.
    if (auto ad = s.showing) ad->Tick(realDt);
}

int LocalAdProvider::PendingLoads() { return static_cast<int>(S().pending.size()); }

// Waiting callbacks are discarded without being called, and the advert on screen is released
// without a closed event.
void LocalAdProvider::Reset() {
    auto& s = S();
    s.pending.clear();
    s.showing.reset();
}

bool LocalAdProvider::Switch(AdKind kind, const std::string& name) {
    for (const AdSwitch& s : Switches) {
        if (name != s.name) continue;
        const Engine::SwitchSetting& own = kind == AdKind::Rewarded ? s.rewarded : s.interstitial;
        // A setting for the kind wins even when it is off: with ads.noFill on and
        // ads.rewarded.noFill set to off, rewarded adverts load and interstitial ones do not. A
        // name not in the table counts as off.
        return Engine::Settings::Has(own.key()) ? own.Get() : s.any.Get();
    }
    return false;
}

namespace {
Services::ServiceSlot<AdService, LocalAdService>& Chosen() {
    static Services::ServiceSlot<AdService, LocalAdService> slot;
    return slot;
}
}  // namespace

AdService& Service() { return Chosen().Get(); }
void SetService(std::unique_ptr<AdService> service) { Chosen().Set(std::move(service)); }

}  // namespace Ads
