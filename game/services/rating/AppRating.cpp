/*
 * Prepares a review prompt ahead of time and shows it on request, with the store page to fall back
 * on. Start fetches the review information into _playReviewInfo; RateAndReview uses it, or fetches
 * it first if it is not there. Both steps turn a service callback into a sequence that waits for
 * it.
 */
#include "game/services/rating/AppRating.h"

#include <memory>

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"

namespace Services::Rating {

namespace {
struct RequestOp {
    bool done = false;
    std::optional<ReviewInfo> info;
    std::optional<std::string> error;
};
struct LaunchOp {
    bool done = false;
    std::optional<std::string> error;
};
}  // namespace

void AppRating::Start() { _coroutine = StartSequence(InitReview(false)); }

void AppRating::RateAndReview() { StartSequence(LaunchReview()); }

Engine::Sequence AppRating::InitReview(bool force) {
    if (!_reviewManager) _reviewManager = true;
    // Shared with the callback, which may come after LaunchReview has stopped this sequence and
    // must still have somewhere to write.
    auto op = std::make_shared<RequestOp>();
    Service().RequestReviewFlow([op](std::optional<ReviewInfo> info, std::optional<std::string> error) {
        op->info = info;
        op->error = std::move(error);
        op->done = true;
    });
    // The service may answer within the call, and then there is nothing to wait for.
    if (!op->done) co_await Engine::Until([op] { return op->done; });
    if (op->error || !op->info) {
        Engine::Log::Warning("Review flow could not be prepared: " + op->error.value_or("no information"));
        // Only a player's request opens the store page; a failure during the preparation from
        // Start is just logged.
        if (force) DirectlyOpen();
        co_return;
    }
    _playReviewInfo = op->info;
}

Engine::Sequence AppRating::LaunchReview() {
    if (!_playReviewInfo) {
        // Ends the preparation from Start if it is still waiting, so that its answer no longer
        // reaches _playReviewInfo.
        if (_coroutine) StopSequence(_coroutine);
        _coroutine = 0;
        co_await InitReview(true);
        if (!_playReviewInfo) co_return;  // the store page has been opened
    }
    auto op = std::make_shared<LaunchOp>();
    Service().LaunchReviewFlow(*_playReviewInfo, [op](std::optional<std::string> error) {
        op->error = std::move(error);
        op->done = true;
    });
    if (!op->done) co_await Engine::Until([op] { return op->done; });
    // The information serves one prompt, whether it worked or not; the next request fetches its
    // own.
    _playReviewInfo.reset();
    if (op->error) {
        Engine::Log::Warning("Review prompt failed: " + *op->error);
        DirectlyOpen();
    }
}

namespace {
const Engine::TextSetting StoreUrlPrefix{{.key = "rating.storeUrlPrefix",
                                          .fallback = "https://store.example.com/apps/details?id=",
                                          .help = "address of the store page, before the package id"}};
const Engine::TextSetting PackageId{
    {.key = "app.packageId", .fallback = "com.tankfall.game", .help = "the game's id on the store page"}};
}  // namespace

// Joined with nothing between, so the prefix must end right where the id begins.
std::string AppRating::StorePageUrl() { return StoreUrlPrefix.Get() + PackageId.Get(); }

void AppRating::DirectlyOpen() { Service().OpenURL(StorePageUrl()); }

}  // namespace Services::Rating
