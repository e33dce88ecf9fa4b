#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Services::Rating {

/// What a prepared review flow hands to its launch.
struct ReviewInfo {
    long long id = 0;
};

/// The local in-app review service. Its switches are run settings:
///   rating.requestFail (preparing the flow fails), rating.launchFail (the
///   prompt cannot be shown). Callbacks run on the main thread, at once.
class ReviewProvider {
public:
    using RequestCallback = std::function<void(std::optional<ReviewInfo>, std::optional<std::string> error)>;
    using LaunchCallback = std::function<void(std::optional<std::string> error)>;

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

}  // namespace Services::Rating
