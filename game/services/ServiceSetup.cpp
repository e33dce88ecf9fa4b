#include "game/services/ServiceSetup.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/services/account/CloudMirror.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/cloud/HttpCloudSave.h"
#include "game/services/cloud/LocalCloudSave.h"
#include "game/services/purchases/LocalPurchaseService.h"
#include "game/services/rating/ReviewProvider.h"
#include "game/services/signin/LocalSignInService.h"

namespace Services {

namespace {
/// True for "null", false for "local"; anything else is an error and local.
bool WantsNull(const char* service) {
    const std::string key = std::string("services.") + service;
    const std::string value = Engine::Settings::Get(key, "local");
    if (value == "null") return true;
    if (value != "local") Engine::Log::Error(key + " must be local or null, not '" + value + "'; using local");
    return false;
}

template <class Null, class Local, class Set>
void Choose(const char* service, Set set) {
    if (WantsNull(service)) set(std::make_unique<Null>());
    else set(std::make_unique<Local>());
}

/// Delivers the services' replies on the main thread, on real time.
class ServicesSystem : public Engine::System {
public:
    void Update(float, float unscaledDt) override {
        SignIn::Service().Tick(unscaledDt);
        Cloud::Service().Tick(unscaledDt);
        Purchases::Service().Tick(unscaledDt);
    }
};
}  // namespace

void Install(Engine::World& world) {
    Choose<Ads::NullAdService, Ads::LocalAdService>("ads", [](auto s) { Ads::SetService(std::move(s)); });
    Choose<Purchases::NullPurchaseService, Purchases::LocalPurchaseService>(
        "purchases", [](auto s) { Purchases::SetService(std::move(s)); });
    // The cloud has a third choice: the game's own server over HTTP.
    if (Engine::Settings::Get("services.cloud") == "http") Cloud::SetService(std::make_unique<Cloud::HttpCloudSave>());
    else Choose<Cloud::NullCloudSave, Cloud::LocalCloudSave>("cloud", [](auto s) { Cloud::SetService(std::move(s)); });
    Choose<SignIn::NullSignInService, SignIn::LocalSignInService>("signin",
                                                                [](auto s) { SignIn::SetService(std::move(s)); });
    Choose<Rating::NullReviewService, Rating::LocalReviewService>("rating",
                                                                 [](auto s) { Rating::SetService(std::move(s)); });
    Choose<Analytics::NullAnalyticsService, Analytics::LocalAnalyticsService>(
        "analytics", [](auto s) { Analytics::SetService(std::move(s)); });
    world.AddOwnedSystem<ServicesSystem>();
    Account::InstallCloudMirror();
}

}  // namespace Services
