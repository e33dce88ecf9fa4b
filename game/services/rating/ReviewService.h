#pragma once
// The in-app review service seen by AppRating: an interface, the null service
// beside it, and the one chosen at start-up (the local one by default).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Services::Rating {

/// What a prepared review flow hands to its launch.
struct ReviewInfo {
    long long id = 0;
};

class ReviewService {
public:
    using RequestCallback = std::function<void(std::optional<ReviewInfo>, std::optional<std::string> error)>;
    using LaunchCallback = std::function<void(std::optional<std::string> error)>;
    virtual ~ReviewService() = default;
    /// Prepares the review flow; `done` gets the information or an error.
    virtual void RequestReviewFlow(RequestCallback done) = 0;
    /// Shows the review prompt; `done` gets an error when it could not be shown.
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;
    /// Opens a web address (the store page); false when refused.
    virtual bool OpenURL(const std::string& url) = 0;
};

/// No review service: preparing fails, so the prompt is never shown, and no
/// address is opened.
class NullReviewService : public ReviewService {
public:
    void RequestReviewFlow(RequestCallback done) override {
        if (done) done(std::nullopt, std::string("no review service"));
    }
    void LaunchReviewFlow(const ReviewInfo&, LaunchCallback done) override {
        if (done) done(std::string("no review service"));
    }
    bool OpenURL(const std::string&) override { return false; }
};

ReviewService& Service();
/// Chooses the service (nullptr: the local one again).
void SetService(std::unique_ptr<ReviewService> service);

}  // namespace Services::Rating
