#pragma once
#include <optional>

#include "engine/core/GameObject.h"

namespace Ads {

/// Starts the advert service once per process.
class MobileAdsController : public Engine::ComponentT<MobileAdsController> {
public:
    /// Not started (nullopt), started and pending (false), done (true).
    static std::optional<bool>& _isInitialized();

    static void InitializeMobileAds();
    /// Developer control: opens the advert inspector.
    static void OpenAdInspector();

    void Start() override;
};

}  // namespace Ads
