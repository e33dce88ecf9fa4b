/*
 * Returns process-wide state to its starting values through the reset calls of the engine and the
 * game's services. ResetGlobals ends by running ResetAds, which can also be called alone. Tests
 * that need asset roots must install them afterwards, since the list is left empty.
 */
#include "tests/support/Globals.h"

#include "engine/anim/SkeletonData.h"
#include "engine/time/DateTime.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/core/Time.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/services/ads/MobileAdsController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/services/rating/ReviewProvider.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/userdata/Stores.h"

namespace Support {

void ResetGlobals() {
    Engine::Settings::Clear();
    Engine::RunReport::Clear();
    UserData::Stores::UnloadAll();
    Engine::Resources::ClearCache();
    Engine::SkeletonData::ClearCache();
    Engine::Resources::SetRoots({});
    Engine::Input::Reset();
    Engine::Prefs::SetReadOnly(false);
    // State() hands out the shared object itself, so this assignment overwrites the whole of it.
    Engine::Time::State() = Engine::TimeState{};
    // Null brings the system clock back, so a ManualClock still alive is no longer the one
    // installed.
    Engine::Clock::Set(nullptr);
    Engine::Random::Seed(0);
    Ui::MainMenu::ResetMenuPages();
    Services::Analytics::AnalyticsInit::Shutdown();
    ResetAds();
}

void ResetAds() {
    Ads::RewardedAdController::DestroyAd();
    Ads::InterstitialAdController::DestroyAd();
    Ads::LocalAdProvider::Reset();
    Ads::InterstitialAdController::hasWatchedAd = false;
    Ads::MobileAdsController::_isInitialized().reset();
    Services::Rating::ReviewProvider::Reset();
}

}  // namespace Support
