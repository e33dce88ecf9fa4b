/*
 * Drives the rewarded and interstitial advert controllers through loading, showing, closing and
 * failing, with LocalAdProvider supplying the adverts. Settings under "ads." choose how a load, an
 * opening or the start-up ends, so a test sets them before the step they should affect. The first
 * tests call the static controllers directly and move the advert's clock with
 * LocalAdProvider::Tick. The later ones load a scene and create AdsManager, after which plain
 * frames load the adverts, run the countdown and draw the overlay. Handlers are subscribed after
 * ShowAd, because a handler left from an earlier show is dropped.
 */
#include "Fixture.h"

using namespace BattleUiTest;
using Ads::AdsManager;
using Ads::InterstitialAdController;
using Ads::LocalAdProvider;
using Ads::RewardedAdController;

namespace {

// CloseShowing is static so that the captureless lambdas in the table of interstitial endings can
// call it without a test object.
class AdsTest : public Fixture {
protected:
    /// The advert on screen closes as the player would close it.
    static void CloseShowing() {
        auto ad = LocalAdProvider::Showing();
        // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep
        // Close() from being called through a null advert.
        ASSERT_TRUE(ad);
        ad->Close();
    }
};

// One row of the load table. Both controllers are loaded under the same switch, so a single
// `available` is the expected answer for the two of them.
struct LoadCase {
    const char* setting;  // switch turned on, or nullptr
    const char* rewardedLine;
    const char* interstitialLine;
    bool available;
};

TEST_F(AdsTest, LoadOutcomesLogTheirMessagesAndSetAvailability) {
    const LoadCase cases[] = {
        {nullptr, "Rewarded ad loaded with response : ", "Interstitial ad loaded with response : ", true},
        {"ads.noFill", "Unexpected error: Rewarded load event fired with null ad and null error.",
         "Unexpected error: Interstitial load event fired with null ad and null error.", false},
        {"ads.failLoad", "Rewarded ad failed to load an ad with error : ",
         "Interstitial ad failed to load an ad with error : ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "fill");
        // The previous row's switch has to go first: with "ads.noFill" still set, the
        // "ads.failLoad" row would run with two switches on and could log the wrong message.
        Engine::Settings::Clear();
        if (c.setting) Engine::Settings::Set(c.setting, "1");
        Support::ResetAds();
        // A new capture for each row, opened after the reset, so a message logged by an earlier
        // row cannot satisfy this row's checks.
        Engine::LogCapture log;
        RewardedAdController::LoadAd();
        InterstitialAdController::LoadAd();
        EXPECT_TRUE(log.Contains("Loading rewarded ad."));
        EXPECT_TRUE(log.Contains("Loading interstitial ad."));
        EXPECT_TRUE(log.Contains(c.rewardedLine));
        EXPECT_TRUE(log.Contains(c.interstitialLine));
        // No Tick comes between LoadAd and this check: the local provider's answer has to arrive
        // before LoadAd returns, and later tests rely on that when they show an advert straight
        // after loading it.
        EXPECT_EQ(RewardedAdController::IsAvailableAd(), c.available);
        EXPECT_EQ(InterstitialAdController::IsAvailableAd(), c.available);
        // A failed interstitial load lets the results screens go on.
        EXPECT_EQ(InterstitialAdController::hasWatchedAd, !c.available);
        // No retry: still nothing after a while.
        LocalAdProvider::Tick(60);
        EXPECT_EQ(RewardedAdController::IsAvailableAd(), c.available);
    }
}

// A key with the kind in it, "ads.rewarded.noFill", touches that kind alone, while the plain
// "ads.noFill" of the load table empties both.
TEST_F(AdsTest, OneKindCanBeSwitchedOffAlone) {
    Engine::Settings::Set("ads.rewarded.noFill", "1");
    RewardedAdController::LoadAd();
    InterstitialAdController::LoadAd();
    EXPECT_FALSE(RewardedAdController::IsAvailableAd());
    EXPECT_TRUE(InterstitialAdController::IsAvailableAd());
}

TEST_F(AdsTest, RewardRunsOnceOnCloseEvenWhenClosedEarly) {
    RewardedAdController::LoadAd();
    ASSERT_TRUE(RewardedAdController::IsAvailableAd());
    int rewards = 0;
    Engine::LogCapture log;
    RewardedAdController::ShowAd();
    // The handler arrives when the advert is already on screen. It must wait for the close, so the
    // counter is still 0 after the one-second Tick.
    RewardedAdController::Subscribe([&] { ++rewards; });
    EXPECT_TRUE(log.Contains("Showing rewarded ad."));
    EXPECT_TRUE(log.Contains("Rewarded ad full screen content opened."));
    EXPECT_FALSE(RewardedAdController::IsAvailableAd());  // being shown
    LocalAdProvider::Tick(1);                             // well before the countdown ends
    EXPECT_EQ(rewards, 0);
    CloseShowing();
    // The handler runs inside Close(), with no frame or Tick needed in between.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(log.Contains("Rewarded ad granted a reward"));  // not earned, rewarded anyway
    // The next advert is loaded at once and the event was cleared by the reload.
    EXPECT_TRUE(RewardedAdController::IsAvailableAd());
    // Nobody subscribes for this second advert, so a count of 2 after its close would mean the
    // first handler had survived and was paid twice.
    RewardedAdController::ShowAd();
    CloseShowing();
    EXPECT_EQ(rewards, 1);
}

// A show that fails for lack of an advert still leaves the caller's handler subscribed. If it
// lived on until the next successful show, one advert would pay two features; here the close must
// give first = 0 and second = 1.
TEST_F(AdsTest, SecondShowDropsTheFirstFeaturesHandler) {
    RewardedAdController::LoadAd();
    int first = 0, second = 0;
    // The first feature subscribes, but its advert never shows (not ready yet).
    RewardedAdController::DestroyAd();
    Engine::LogCapture log;
    RewardedAdController::ShowAd();
    EXPECT_TRUE(log.Contains("Rewarded ad is not ready yet."));
    RewardedAdController::Subscribe([&] { ++first; });
    RewardedAdController::LoadAd();
    RewardedAdController::ShowAd();
    RewardedAdController::Subscribe([&] { ++second; });
    CloseShowing();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, AdvertThatClosesItselfEarnsAndRewards) {
    Engine::Settings::Set("ads.seconds", "2");
    RewardedAdController::LoadAd();
    int rewards = 0;
    Engine::LogCapture log;
    RewardedAdController::ShowAd();
    RewardedAdController::Subscribe([&] { ++rewards; });
    // 1.5 of the 2 seconds leave the advert up; the next 0.6 bring the total to 2.1, past the end,
    // and it closes without CloseShowing.
    LocalAdProvider::Tick(1.5f);
    EXPECT_TRUE(LocalAdProvider::Showing());
    LocalAdProvider::Tick(0.6f);
    EXPECT_FALSE(LocalAdProvider::Showing());
    EXPECT_EQ(rewards, 1);
    // Running the countdown out logs a grant, which an early close does not. The count is still 1,
    // so the grant and the close do not each pay.
    EXPECT_TRUE(log.Contains("Rewarded ad granted a reward: 10 Reward"));
}

// If a zero-second advert closed inside ShowAd, the reward would be raised before the caller could
// subscribe and would be lost. The end is therefore left to the next Tick, and a Tick of 0 seconds
// is enough.
TEST_F(AdsTest, AZeroSecondAdvertClosesOnTheNextFrameAndPaysTheHandlerSubscribedAfterShow) {
    Engine::Settings::Set("ads.seconds", "0");
    RewardedAdController::LoadAd();
    int rewards = 0;
    RewardedAdController::ShowAd();
    EXPECT_TRUE(LocalAdProvider::Showing()) << "still on screen until the next frame";
    RewardedAdController::Subscribe([&] { ++rewards; });
    LocalAdProvider::Tick(0);
    EXPECT_FALSE(LocalAdProvider::Showing());
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, FailedOpenDropsTheRewardAndLoadsAgain) {
    RewardedAdController::LoadAd();
    // Set after LoadAd, so there is a loaded advert whose opening can fail, rather than no advert
    // to show.
    Engine::Settings::Set("ads.failOpen", "1");
    int rewards = 0;
    // The capture begins after the first load, so the "Loading rewarded ad." found below can only
    // come from the reload that the failed show sets off.
    Engine::LogCapture log;
    RewardedAdController::ShowAd();
    RewardedAdController::Subscribe([&] { ++rewards; });
    EXPECT_FALSE(LocalAdProvider::Showing());
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Contains("Loading rewarded ad."));
    EXPECT_TRUE(RewardedAdController::IsAvailableAd());
    // The handler subscribed after the failed show is gone with the reload.
    Engine::Settings::Set("ads.failOpen", "0");
    RewardedAdController::ShowAd();
    CloseShowing();
    EXPECT_EQ(rewards, 0);
}

// The second advert is the one that gives way: the rewarded one stays on screen, and the
// interstitial counts as watched at once, so whatever waits for it is not held up.
TEST_F(AdsTest, OnlyOneAdvertOnScreen) {
    RewardedAdController::LoadAd();
    InterstitialAdController::LoadAd();
    RewardedAdController::ShowAd();
    InterstitialAdController::ShowAd();  // fails to open instead of hiding the first one
    EXPECT_TRUE(InterstitialAdController::hasWatchedAd);
    EXPECT_EQ(LocalAdProvider::Showing()->kind(), Ads::AdKind::Rewarded);
    CloseShowing();
    EXPECT_FALSE(LocalAdProvider::Showing());
}

// Whatever waits on hasWatchedAd would hang if one ending forgot to set it. Only "closed" needs an
// action after ShowAd; the other two end inside ShowAd, so their `run` is empty.
TEST_F(AdsTest, InterstitialSetsWatchedOnEveryEnding) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"closed", [] { CloseShowing(); }},
        {"failed to open", [] {}},
        {"not loaded", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Support::ResetAds();
        Engine::Settings::Clear();
        InterstitialAdController::LoadAd();
        // Both set-ups come after LoadAd: the first spoils the opening of a loaded advert, the
        // second throws the loaded advert away.
        if (std::string(c.name) == "failed to open") Engine::Settings::Set("ads.failOpen", "1");
        if (std::string(c.name) == "not loaded") InterstitialAdController::DestroyAd();
        Engine::LogCapture log;
        // Cleared by hand right before the show, so the true expected below can come only from
        // this row's ending.
        InterstitialAdController::hasWatchedAd = false;
        InterstitialAdController::ShowAd();
        c.run();
        EXPECT_TRUE(InterstitialAdController::hasWatchedAd);
        if (std::string(c.name) == "closed") {
            EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
            EXPECT_TRUE(InterstitialAdController::IsAvailableAd());  // the next one is loaded
        }
        if (std::string(c.name) == "failed to open") {
            EXPECT_TRUE(log.Contains("Interstitial ad failed to open full screen content with error : "));
        }
        if (std::string(c.name) == "not loaded") {
            EXPECT_TRUE(log.Contains("Interstitial ad is not ready yet."));
        }
    }
}

// The counter goes 1, 2, 3 and is set back to 0 by the show, so battles 3 and 6 bring an advert
// and six battles give two shows.
TEST_F(AdsTest, ManagerPacesInterstitialsEveryThirdBattle) {
    world->LoadScene("MainScene");
    auto* ads = AdsManager::Ensure();
    Run(0.1);
    // Nothing here calls LoadAd; the manager has to load both kinds itself within these first
    // frames.
    ASSERT_TRUE(InterstitialAdController::IsAvailableAd());
    ASSERT_TRUE(RewardedAdController::IsAvailableAd());
    int shows = 0;
    for (int battle = 1; battle <= 6; ++battle) {
        SCOPED_TRACE(battle);
        // Takes no value: each call counts one more finished battle.
        UserData::UserDataBase::SetCountEndGameTimes();  // what the stage runner does
        ads->DisplayInterstialAds();
        bool due = battle % 3 == 0;
        EXPECT_EQ(LocalAdProvider::Showing() != nullptr, due);
        // When no advert is due the flag is raised at once so play goes on; when one is due it
        // stays false until the close.
        EXPECT_EQ(InterstitialAdController::hasWatchedAd, !due);
        if (due) {
            ++shows;
            EXPECT_EQ(UserData::UserDataBase::GetCountEndGameTimes(), 0);
            CloseShowing();
            EXPECT_TRUE(InterstitialAdController::hasWatchedAd);
        }
    }
    EXPECT_EQ(shows, 2);
}

// The reset belongs to the advert being due, not to its being seen. Otherwise the counter would
// stay at 3 or above for as long as no advert could be loaded.
TEST_F(AdsTest, DueInterstitialThatCannotShowStillResetsTheCounter) {
    Engine::Settings::Set("ads.interstitial.noFill", "1");
    world->LoadScene("MainScene");
    auto* ads = AdsManager::Ensure();
    Run(0.1);
    for (int i = 0; i < 3; ++i) UserData::UserDataBase::SetCountEndGameTimes();
    ads->DisplayInterstialAd();  // the victory screen's variant waits a second first
    // The failed load had already raised the flag, so false here shows that the call lowers it for
    // the length of its wait.
    EXPECT_FALSE(InterstitialAdController::hasWatchedAd);
    Run(1.1);
    EXPECT_TRUE(InterstitialAdController::hasWatchedAd);
    EXPECT_EQ(UserData::UserDataBase::GetCountEndGameTimes(), 0);
}

TEST_F(AdsTest, OverlayRunsOnRealTimeAndClosesItselfHeadless) {
    Engine::Settings::Set("ads.seconds", "3");
    world->LoadScene("MainScene");
    AdsManager::Ensure();
    Run(0.1);
    int rewards = 0;
    RewardedAdController::ShowAd();
    RewardedAdController::Subscribe([&] { ++rewards; });
    // Game time stops with the advert open, yet the countdown must go on: 0.1 + 1 seconds leave
    // the panel up, and another 2.1 make 3.2, past the 3 set above.
    Engine::Time::SetTimeScale(0);
    Run(0.1);
    auto* overlay = Ads::AdOverlay::Instance();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->panelVisible());
    // The overlay and its close button survive a scene change.
    world->LoadScene("MainScene");
    Run(1);
    EXPECT_TRUE(overlay->panelVisible());
    Run(2.1);
    EXPECT_FALSE(overlay->panelVisible());
    EXPECT_EQ(rewards, 1);
    Engine::Time::SetTimeScale(1);
}

TEST_F(AdsTest, CloseButtonOnTheOverlayEndsTheAdvert) {
    world->LoadScene("MainScene");
    AdsManager::Ensure();
    Run(0.1);
    int rewards = 0;
    RewardedAdController::ShowAd();
    RewardedAdController::Subscribe([&] { ++rewards; });
    Run(0.1);
    // FindButton returns active buttons only, so this also proves that the overlay is showing its
    // close button.
    auto* close = FindButton("AdClose");
    ASSERT_TRUE(close);
    close->Press();
    EXPECT_EQ(rewards, 1);
    Run(0.1);
    EXPECT_FALSE(Ads::AdOverlay::Instance()->panelVisible());
}

TEST_F(AdsTest, NoticeTextAndSingleManager) {
    world->LoadScene("MainScene");
    auto* ads = AdsManager::Ensure();
    Run(0.1);
    // A second manager (the first scene loaded again) removes itself.
    auto* again = world->CreateObject("AdsManager");
    again->AddComponent<AdsManager>();
    // The id is taken while the object is alive, since the pointer must not be used once the
    // duplicate has removed itself.
    uint64_t id = again->Id();
    Run(0.1);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_FALSE(world->IsAlive(id));
    std::string shown;
    ads->ShowAdTextNotice();
    EXPECT_EQ(AdsManager::lastNotice(), "ADS is not available!\r\nPlease try later");
    EXPECT_TRUE(Ads::AdOverlay::Instance()->noticeVisible());
    // With the hook set, the same notice text has to reach it as well.
    ads->_popupTextView = [&](const std::string& t) { shown = t; };
    ads->ShowAdTextNotice();
    EXPECT_EQ(shown, "ADS is not available!\r\nPlease try later");
    Run(2.5);
    EXPECT_FALSE(Ads::AdOverlay::Instance()->noticeVisible());
}

// _isInitialized stays empty after a failure, which is what lets the second call try again. Once
// it holds true, a third call returns without logging a start.
TEST_F(AdsTest, StartUpRunsOnceAndRetriesAfterAFailure) {
    Engine::Settings::Set("ads.initFail", "1");
    Ads::MobileAdsController::InitializeMobileAds();
    EXPECT_FALSE(Ads::MobileAdsController::_isInitialized().has_value());
    Engine::Settings::Set("ads.initFail", "0");
    Ads::MobileAdsController::InitializeMobileAds();
    EXPECT_EQ(Ads::MobileAdsController::_isInitialized(), std::optional<bool>(true));
    Engine::LogCapture log;
    Ads::MobileAdsController::InitializeMobileAds();
    EXPECT_FALSE(log.Contains("Initializing"));
}

}  // namespace
