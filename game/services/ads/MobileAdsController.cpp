/*
 * Sets the service options and then initializes the service, using a process-wide state to keep a
 * second start from running while one is pending or done.
 */
#include "game/services/ads/MobileAdsController.h"

#include "engine/io/Log.h"
#include "game/services/ads/AdService.h"

namespace Ads {

std::optional<bool>& MobileAdsController::_isInitialized() {
    static std::optional<bool> state;
    return state;
}

void MobileAdsController::Start() {
    Service().SetOptions(true, true);
    InitializeMobileAds();
}

void MobileAdsController::InitializeMobileAds() {
    if (_isInitialized().has_value()) return;
    // Marked as pending before the call, because the callback may run inside Initialize; setting
    // it afterwards would overwrite the result.
    _isInitialized() = false;
    Engine::Log::Info("Initializing the advert service.");
    Service().Initialize([](std::optional<InitStatus> status) {
        if (!status) {
            Engine::Log::Error("Advert service initialization failed.");
            // Back to not started, so a later InitializeMobileAds call can try again.
            _isInitialized().reset();
            return;
        }
        Engine::Log::Info("Advert service initialization complete.");
        _isInitialized() = true;
    });
}

void MobileAdsController::OpenAdInspector() {
    Engine::Log::Info("Opening ad Inspector.");
    Service().OpenAdInspector([](std::optional<AdError> error) {
        if (error) Engine::Log::Error("Ad Inspector failed to open with error: " + error->ToString());
        else Engine::Log::Info("Ad Inspector opened successfully.");
    });
}

}  // namespace Ads
