#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/services/rating/ReviewService.h"

namespace Services::Rating {

/// Asks the player to rate the game through the in-app prompt, falling back
/// to the store page when the prompt cannot be shown.
class AppRating : public Engine::ComponentT<AppRating> {
public:
    /// Shows the prompt now.
    void RateAndReview();
    Engine::Sequence InitReview(bool force);
    Engine::Sequence LaunchReview();
    /// Opens the store page: the address prefix (setting "rating.storeUrlPrefix")
    /// followed by the package id (setting "app.packageId").
    void DirectlyOpen();
    static std::string StorePageUrl();

    bool hasReviewInfo() const { return _playReviewInfo.has_value(); }

    void Start() override;

private:
    bool _reviewManager = false;
    std::optional<ReviewInfo> _playReviewInfo;
    Engine::SequenceId _coroutine = 0;
};

}  // namespace Services::Rating
