/*
 * Calls the analytics helpers and compares the JSON lines that reach the analytics file, one per
 * event, with the exact text expected. The AnalyticsTest fixture switches analytics on, and its
 * Line helper builds the expected text. Further tests cover when nothing may be sent, how a
 * battle's duration is rounded, and how pause notifications report the tutorial step that was
 * running.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/time/DateTime.h"
#include "game/battle/TimeCounter.h"

using namespace BattleTest;
using namespace Services::Analytics;
using P = AnalyticsEventParamName;
using V = AnalyticsEventParamValue;
using E = AnalyticsEventName;

namespace {
class AnalyticsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Has to follow the base SetUp, which names the analytics file in the settings.
        AnalyticsInit::Initialize();
    }
    // Does no escaping, which is why the login case below, whose value holds quotes, writes its
    // line out by hand.
    std::string Line(const std::string& name, const std::string& param, const std::string& value) {
        return R"({"name":")" + name + R"(","parameter":")" + param + R"(","value":")" + value + R"("})";
    }
};
}  // namespace

TEST_F(AnalyticsTest, EventLinesAreExact) {
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    // A total_start goes under the shared campaign_total or dungeon_total event with the stage as
    // its value, and the text passed in is dropped: dungeon 3 with "ignored" gives dungeon_boss_3.
    // The other results go under the stage's own event and keep their text, as fail_duration "41"
    // does. Tutorial events carry the number of the step before its name, such as
    // tutorial_4_ClaimChest.
    std::vector<Case> cases = {
        {[] { AnalyticsInit::AnalyticsCampaignResult(12, P::total_start, ""); },
         Line("campaign_total", "total_start", "campaign_level_12")},
        {[] { AnalyticsInit::AnalyticsCampaignResult(12, P::total_success, "times"); },
         Line("campaign_level_12", "total_success", "times")},
        {[] { AnalyticsInit::AnalyticsDungeonResult(3, P::total_start, "ignored"); },
         Line("dungeon_total", "total_start", "dungeon_boss_3")},
        {[] { AnalyticsInit::AnalyticsDungeonResult(3, P::fail_duration, "41"); },
         Line("dungeon_boss_3", "fail_duration", "41")},
        {[] { AnalyticsInit::AnalyticsGameOver(Manager::GameType::Campaign, 7); }, Line("campaign_level_7", "total_fail", "times")},
        {[] { AnalyticsInit::AnalyticsRevenge(Manager::GameType::Dungeon, 2, P::total_revenge_ads); },
         Line("dungeon_boss_2", "total_revenge_ads", "times")},
        {[] { AnalyticsInit::AnalyticsAdEvent(E::rewarded_ad, P::total_open); }, Line("rewarded_ad", "total_open", "")},
        {[] { AnalyticsInit::AnalyticsAdEvent(E::interstitial_ad, P::total_open, V::times); },
         Line("interstitial_ad", "total_open", "times")},
        {[] { AnalyticsInit::AnalyticsAdLoadError(E::rewarded_ad_error, AdLoadError{3, "No fill"}); },
         Line("rewarded_ad_error", "ad_network", "3: No fill")},
        {[] { AnalyticsInit::AnalyticsAdLoadError(E::interstitial_ad_null, std::nullopt); },
         Line("interstitial_ad_null", "ad_network", "Null")},
        {[] { AnalyticsInit::AnalyticsShop(P::shop_gem_purchase, "gold"); }, Line("shop", "shop_gem_purchase", "gold")},
        {[] { AnalyticsInit::AnalyticsOfflineReward(P::open_in_ads); }, Line("offline_reward", "open_in_ads", "times")},
        {[] { AnalyticsInit::AnalyticsChestReward(P::open_in_gem, "Golden"); },
         Line("chest_reward", "open_in_gem", "Golden")},
        {[] { AnalyticsInit::AnalyticsTutorial(P::total_finish, V::tutorial_quest); },
         Line("tutorial", "total_finish", "tutorial_quest")},
        {[] { AnalyticsInit::AnalyticsSkillUse("Freeze"); }, Line("skill_use", "total_use", "Freeze")},
        {[] { AnalyticsInit::AnalyticsLogin("fail: 7 - \"NetworkError\""); },
         R"({"name":"login","parameter":"total_login","value":"fail: 7 - \"NetworkError\""})"},
        {[] { AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::InGame, "ClaimChest"); },
         Line("tutorial_4_ClaimChest", "app_quit", "times")},
        {[] { AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::MainMenu, "OpenChest"); },
         Line("tutorial_5_OpenChest", "app_quit", "times")},
        {[] { AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::MainMenu, "Quest"); },
         Line("tutorial_12_Quest", "app_quit", "times")},
    };
    std::vector<std::string> expected;
    for (auto& c : cases) {
        c.call();
        expected.push_back(c.line);
    }
    // The whole file is compared once, in order, so a missing, extra or swapped line fails as well
    // as a wrong one.
    EXPECT_EQ(AnalyticsLines(), expected);
}

TEST_F(AnalyticsTest, NothingIsSentForNamesOutsideTheRules) {
    AnalyticsInit::AnalyticsCampaignResult(12, P::total_open, "x");
    AnalyticsInit::AnalyticsCampaignResult(12, std::nullopt, "x");
    AnalyticsInit::AnalyticsDungeonResult(1, P::highest_level, "x");
    // The same kind of error is accepted above under rewarded_ad_error; the plain ad event is not
    // a name for load errors.
    AnalyticsInit::AnalyticsAdLoadError(E::rewarded_ad, AdLoadError{1, "x"});
    AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::InGame, "FirstPlay");
    AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::InGame, "OpenChest");  // a main-menu state
    AnalyticsInit::AnalyticsTutorialAppQuit(TutorialType::MainMenu, "UnlockTank");
    // Holds whether or not the file was ever created, because ReadLines gives an empty list for a
    // file it cannot open.
    EXPECT_TRUE(AnalyticsLines().empty());
}

// Uses BattleFixture directly, so analytics is not yet initialized when a case puts its own
// settings in place.
TEST_F(BattleFixture, AnalyticsIsOffInDebugRunsAndWithoutAFile) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        bool sends;
    };
    for (const auto& c : std::vector<Case>{{"plain run", {}, true},
                                           {"debug run", {{"debug", "1"}}, false},
                                           {"debug run turned on", {{"debug", "1"}, {"analytics.debug", "1"}}, true},
                                           {"no file", {{"analytics.file", ""}}, false}}) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so each starts without the lines and settings of the one
        // before.
        std::filesystem::remove(analyticsFile);
        Engine::Settings::Clear();
        // Set before the case's own settings, so that a case can replace the file.
        Engine::Settings::Set("analytics.file", analyticsFile);
        for (auto& [k, v] : c.settings) Engine::Settings::Set(k, v);
        AnalyticsInit::Initialize();
        AnalyticsInit::AnalyticsSkillUse("Heal");
        // The flag and the file are both checked: a run that does not send must report itself as
        // not initialized and also write nothing.
        EXPECT_EQ(AnalyticsInit::isInitialized(), c.sends);
        EXPECT_EQ(AnalyticsLines().size(), c.sends ? 1u : 0u);
    }
}

TEST_F(AnalyticsTest, BattleDurationRoundsHalfToEven) {
    struct Case {
        double seconds;
        bool win;
        Manager::GameType type;
        std::string line;
    };
    Engine::ManualClock clock(Engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0, Engine::DateTimeKind::Utc).Ticks());
    Engine::Clock::Set(&clock);
    // The counter gets a small scene of its own, so no battle has to be loaded; Instance() is read
    // only after that scene has loaded.
    world->RegisterScene("Counter", [this] { world->CreateObject("TimeCounter")->AddComponent<Manager::TimeCounter>(); });
    world->LoadScene("Counter");
    auto* counter = Manager::TimeCounter::Instance();
    ASSERT_NE(counter, nullptr);
    std::vector<std::string> expected;
    // The two halves tell the rounding rules apart: 12.5 becomes 12, where rounding halves up
    // would give 13, and 13.5 becomes 14, where cutting off would give 13. A battle of 0.4 s is
    // still reported, as 0.
    for (const auto& c : std::vector<Case>{
             {12.5, true, Manager::GameType::Campaign, Line("campaign_level_4", "success_duration", "12")},
             {13.5, false, Manager::GameType::Campaign, Line("campaign_level_4", "fail_duration", "14")},
             {0.4, true, Manager::GameType::Dungeon, Line("dungeon_boss_4", "success_duration", "0")}}) {
        // Starting again restarts the measurement, so the second battle counts 13.5 s and not 26.
        counter->StartPlayingGame();
        clock.Advance(c.seconds);
        counter->EndPlayingGame(c.win, 4, c.type);
        expected.push_back(c.line);
    }
    // The global clock holds a pointer to the local one, so it must be taken out before this
    // function returns.
    Engine::Clock::Set(nullptr);
    EXPECT_EQ(AnalyticsLines(), expected);
}

TEST_F(AnalyticsTest, PauseReportsTheTutorialStepFromTheSecondNotification) {
    LoadInGame();
    // Drops whatever loading the scene may have written, so that only the pause notifications are
    // checked.
    std::filesystem::remove(analyticsFile);
    auto* counter = Manager::TimeCounter::Instance();
    ASSERT_NE(counter, nullptr);
    counter->appPauseCount = 0;
    UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
    // No step running: nothing, and the count is not reset.
    world->SendApplicationPause(true);
    // Pausing and resuming each count as one notification, which makes 2.
    world->SendApplicationPause(false);
    EXPECT_EQ(counter->appPauseCount, 2);
    EXPECT_TRUE(AnalyticsLines().empty());

    // Set back by hand, because the count stayed at 2 while no step was running.
    counter->appPauseCount = 0;
    UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::Moving);
    // The first notification only raises the count to 1; the second brings it to 2, which sends
    // the step and sets the count back to 0.
    world->SendApplicationPause(true);
    EXPECT_TRUE(AnalyticsLines().empty());
    world->SendApplicationPause(false);
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{Line("tutorial_1_Moving", "app_quit", "times")});
    EXPECT_EQ(counter->appPauseCount, 0);
}
