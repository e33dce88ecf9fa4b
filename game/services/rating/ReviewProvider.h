#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/rating/ReviewService.h"

namespace Services::Rating {

/// The local in-app review service. Its switches are run settings:
///   rating.requestFail (preparing the flow fails), rating.launchFail (the
///   prompt cannot be shown). Callbacks run on the main thread, at once.
class ReviewProvider {
public:
    using RequestCallback = ReviewService::RequestCallback;
    using LaunchCallback = ReviewService::LaunchCallback;

    static void RequestReviewFlow(RequestCallback done);
    /// Shows the in-game rating prompt (it survives scene changes).
    static void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done);

    /// Opens a web address: logged always, handed to the system browser only
    /// when the window backend runs (see SetOpenInBrowser). Only http(s) addresses open.
    static bool OpenURL(const std::string& url);
    static void SetOpenInBrowser(bool enabled);
    /// Addresses opened so far (tests, the run log).
    static const std::vector<std::string>& openedUrls();
    static int promptsShown();
    static void Reset();
};

/// The local provider behind the review service interface.
class LocalReviewService : public ReviewService {
public:
    void RequestReviewFlow(RequestCallback done) override { ReviewProvider::RequestReviewFlow(std::move(done)); }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override {
        ReviewProvider::LaunchReviewFlow(info, std::move(done));
    }
    bool OpenURL(const std::string& url) override { return ReviewProvider::OpenURL(url); }
};

}  // namespace Services::Rating
