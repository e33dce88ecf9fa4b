/*
 * Chooses an implementation for each outside service from the settings and installs it, then keeps
 * replies flowing. After Install, ServicesSystem ticks sign-in, cloud and purchases each frame.
 * AwaitReplies and FlushUploads instead block the caller and poll until the cloud is done or a
 * time limit passes; both log the reason and return false when the server did not answer.
 */
#include "game/services/ServiceSetup.h"

#include <chrono>
#include <thread>

#include <memory>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/services/account/AccountLogin.h"
#include "game/services/account/CloudMirror.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/cloud/HttpCloudSave.h"
#include "game/services/cloud/LocalCloudSave.h"
#include "game/services/purchases/LocalPurchaseService.h"
#include "game/services/rating/ReviewProvider.h"
#include "game/services/signin/LocalSignInService.h"
#include "game/userdata/Stores.h"

namespace Services {

namespace {
// Serves the settings that have just the two words; the cloud setting is written out in full
// because it also takes "http".
Engine::ChoiceSetting::Setup Choice(const char* key, const char* help) {
    return {.key = key, .fallback = "local", .choices = {"local", "null"}, .help = help};
}
const Engine::ChoiceSetting AdsChoice{Choice("services.ads", "advert service")};
const Engine::ChoiceSetting PurchasesChoice{Choice("services.purchases", "purchase service")};
const Engine::ChoiceSetting CloudChoice{{.key = "services.cloud",
                                         .fallback = "local",
                                         .choices = {"local", "null", "http"},
                                         .help = "cloud player data (http: the game's own server)"}};
const Engine::ChoiceSetting SignInChoice{Choice("services.signin", "sign-in service")};
const Engine::ChoiceSetting RatingChoice{Choice("services.rating", "rating prompt service")};
const Engine::ChoiceSetting AnalyticsChoice{Choice("services.analytics", "analytics service")};

// Only "null" selects the Null class; every other word ends in Local. If code sets "services.ads"
// to "off", Check reports it and LocalAdService is still installed. "http" would also give Local
// here, so the caller must handle it before calling.
template <class Null, class Local, class Set>
void Choose(const Engine::ChoiceSetting& choice, Set set) {
    // The command line refuses other words; one set in code is reported.
    if (auto bad = Engine::Settings::Check(choice.key(), Engine::Settings::Get(choice.key(), "local")))
        Engine::Log::Error(*bad + "; using local");
    if (choice.Get() == "null") set(std::make_unique<Null>());
    else set(std::make_unique<Local>());
}

/// Delivers the services' replies on the main thread, on real time.
class ServicesSystem : public Engine::System {
public:
    // Uses the unscaled step because the time scale can be 0 in a frozen battle, which would
    // otherwise stop time for the replies.
    void Update(float, float unscaledDt) override {
        SignIn::Service().Tick(unscaledDt);
        Cloud::Service().Tick(unscaledDt);
        Purchases::Service().Tick(unscaledDt);
    }
};
}  // namespace

// Blocks until no cloud request is waiting; true at once if none is. It does not call Tick, so it
// only waits and leaves delivery to a later tick. HoldLaterReplies is called on both successful
// ways out and not on a failure.
bool AwaitReplies() {
    Cloud::CloudSave& cloud = Cloud::Service();
    // Checked before waiting: a request that already failed is no longer awaited, so the test
    // below alone would report success.
    if (const std::string why = cloud.TakeUnanswered(); !why.empty()) {
        Engine::Log::Error("the cloud server did not answer (" + why + "); stopping the run");
        return false;
    }
    if (!cloud.AwaitingAnswer()) {
        cloud.HoldLaterReplies();
        return true;
    }
    // The transport gives up after its own timeout; this is the margin past it.
    const auto limit = std::chrono::duration<double>(Cloud::HttpCloudSave::TimeoutSeconds() + 5);
    // The steady clock keeps the limit right if the system time is changed during the wait. With a
    // transport timeout of 10 s the wait would end after 15 s.
    const auto start = std::chrono::steady_clock::now();
    while (cloud.AwaitingAnswer()) {
        if (std::chrono::steady_clock::now() - start > limit) {
            Engine::Log::Error("the cloud server did not answer within " +
                               std::to_string(static_cast<int>(limit.count())) + " s; stopping the run");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    cloud.HoldLaterReplies();
    return true;
}

// Writes pending saves and waits until the account has uploaded them. With no AccountLogin there
// is nothing to upload and the result is true, so true means nothing is left waiting, not that a
// server received data.
bool FlushUploads() {
    auto uploading = [] {
        const auto* account = Account::AccountLogin::Instance();
        return account && account->uploading();
    };
    // Durable saves raise Saved, and the cloud mirror uploads them.
    auto settle = [] {
        UserData::Stores::Flush();
        Engine::Prefs::Flush();
    };
    // Must come before the first uploading() test, since the flush itself can start an upload;
    // testing first could return true with a save still unsent.
    settle();
    if (!uploading()) return true;
    Cloud::CloudSave& cloud = Cloud::Service();
    const auto limit = std::chrono::duration<double>(Cloud::HttpCloudSave::TimeoutSeconds() + 5);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (uploading()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start > limit) {
            Engine::Log::Error("the cloud server did not answer within " +
                               std::to_string(static_cast<int>(limit.count())) +
                               " s; the last save was not uploaded");
            return false;
        }
        // An answer may send the save made meanwhile, or take the cloud's copy (a save, so an upload).
        cloud.HoldLaterReplies();
        // The frame loop stands still while this function blocks, so ServicesSystem cannot tick
        // the cloud. Without this call no reply would be delivered and the wait would run to its
        // limit. The step is the real time since the last pass, close to zero on the first.
        cloud.Tick(std::chrono::duration<float>(now - last).count());
        last = now;
        // Flushed again so that a save caused by the reply just delivered starts its upload before
        // the loop tests uploading(), and is waited for too.
        settle();
        if (uploading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An upload can also end because it failed, so leaving the loop is not yet success.
    if (const std::string why = cloud.TakeUnanswered(); !why.empty()) {
        Engine::Log::Error("the cloud server did not answer (" + why + "); the last save was not uploaded");
        return false;
    }
    return true;
}

// The services are set before the system that ticks them is added and before the cloud mirror is
// installed.
void Install(Engine::World& world) {
    Choose<Ads::NullAdService, Ads::LocalAdService>(AdsChoice, [](auto s) { Ads::SetService(std::move(s)); });
    Choose<Purchases::NullPurchaseService, Purchases::LocalPurchaseService>(
        PurchasesChoice, [](auto s) { Purchases::SetService(std::move(s)); });
    // This wins over the settings: with read-only prefs, "services.cloud" set to "http" still
    // gives NullCloudSave. The other four services follow their settings either way.
    if (Engine::Prefs::ReadOnly()) {
        // A data folder the run cannot write keeps no identity and takes no
        // cloud copy: the game plays offline with what is stored.
        Cloud::SetService(std::make_unique<Cloud::NullCloudSave>());
        SignIn::SetService(std::make_unique<SignIn::NullSignInService>());
    } else {
        // The cloud has a third choice: the game's own server over HTTP.
        if (CloudChoice.Get() == "http") Cloud::SetService(std::make_unique<Cloud::HttpCloudSave>());
        else
            Choose<Cloud::NullCloudSave, Cloud::LocalCloudSave>(CloudChoice,
                                                                [](auto s) { Cloud::SetService(std::move(s)); });
        Choose<SignIn::NullSignInService, SignIn::LocalSignInService>(SignInChoice,
                                                                    [](auto s) { SignIn::SetService(std::move(s)); });
    }
    Choose<Rating::NullReviewService, Rating::LocalReviewService>(RatingChoice,
                                                                 [](auto s) { Rating::SetService(std::move(s)); });
    Choose<Analytics::NullAnalyticsService, Analytics::LocalAnalyticsService>(
        AnalyticsChoice, [](auto s) { Analytics::SetService(std::move(s)); });
    world.AddOwnedSystem<ServicesSystem>();
    Account::InstallCloudMirror();
}

}  // namespace Services
