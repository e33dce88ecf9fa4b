/*
 * Plays the review flow locally: a request hands out a numbered ReviewInfo, a launch counts the
 * prompt and shows the in-game popup, and OpenURL checks and records an address before the browser
 * may get it. All of this shares one static State rather than members, so the record outlives a
 * LocalReviewService object and lasts until Reset. Callers reach the chosen implementation through
 * Service().
 */
#include "game/services/rating/ReviewProvider.h"

#include <SDL.h>

#include "engine/io/Log.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "game/services/ServiceSlot.h"
#include "game/services/rating/ReviewPrompt.h"

namespace Services::Rating {

namespace {
struct State {
    bool browser = false;
    long long nextId = 0;
    int prompts = 0;
    std::vector<std::string> opened;
};
State& S() {
    static State s;
    return s;
}

const Engine::SwitchSetting RequestFail{{.key = "rating.requestFail", .help = "preparing the rating prompt fails"}};
const Engine::SwitchSetting LaunchFail{{.key = "rating.launchFail", .help = "the rating prompt cannot be shown"}};

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("https://") && !starts("http://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}
}  // namespace

void ReviewProvider::RequestReviewFlow(RequestCallback done) {
    if (!done) return;
    if (RequestFail.Get()) done(std::nullopt, std::string("review service unavailable"));
    else done(ReviewInfo{++S().nextId}, std::nullopt);
}

void ReviewProvider::LaunchReviewFlow(const ReviewInfo&, LaunchCallback done) {
    if (LaunchFail.Get()) {
        if (done) done(std::string("review prompt could not be shown"));
        return;
    }
    ++S().prompts;
    Engine::Log::Info("Rating prompt shown.");
    // Without a world no popup is built, yet the launch still counts and succeeds. The callback
    // below reports that the launch went through, not what the player chose.
    if (Engine::World::Exists()) ReviewPrompt::Show();
    if (done) done(std::nullopt);
}

bool ReviewProvider::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Engine::Log::Error("Store page address is not a web address; not opened: " + url);
        return false;
    }
    S().opened.push_back(url);
    Engine::Log::Info("Opening store page: " + url);
    // A browser failure is only logged; the true below means the address was accepted and
    // recorded.
    if (S().browser && SDL_OpenURL(url.c_str()) != 0)
        Engine::Log::Warning(std::string("Could not open the browser: ") + SDL_GetError());
    return true;
}

void ReviewProvider::SetOpenInBrowser(bool enabled) { S().browser = enabled; }
const std::vector<std::string>& ReviewProvider::openedUrls() { return S().opened; }
int ReviewProvider::promptsShown() { return S().prompts; }
// Clears the record and the counters, so the next ReviewInfo gets id 1 again, but carries the
// browser switch over.
void ReviewProvider::Reset() {
    bool browser = S().browser;
    S() = State{};
    S().browser = browser;
}

namespace {
Services::ServiceSlot<ReviewService, LocalReviewService>& Chosen() {
    static Services::ServiceSlot<ReviewService, LocalReviewService> slot;
    return slot;
}
}  // namespace

ReviewService& Service() { return Chosen().Get(); }
void SetService(std::unique_ptr<ReviewService> service) { Chosen().Set(std::move(service)); }

}  // namespace Services::Rating
