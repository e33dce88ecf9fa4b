// Offline income: amounts, the record of a level the table lacks, the timer,
// and the popup through real taps (claim, x2 after an advert, a clock set back).
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "engine/ui/Graphic.h"
#include "game/ui/mainmenu/offline/OfflineRewardController.h"
#include "game/ui/mainmenu/offline/OfflineRewardRules.h"
#include "game/userdata/OfflineRewardDataBase.h"
#include "game/userdata/UserDataBase.h"
#include "RewardsFixture.h"

using Engine::DateTime;
using UserData::OfflineRewardDataBase;
using UserData::UserDataBase;
using namespace ::Ui::Offline;

namespace {

// An amount is hours times rate, limited by the cap and cut to a whole number: 2.5 h at 100 gives
// 250, or 200 under a cap of 200, and 0.9 h at 1 gives 0.
TEST(OfflineRewardRulesTest, AmountsAreFlooredAndCapped) {
    struct Case {
        double hours;
        float rate, cap;
        int amount;
    };
    const Case cases[] = {{2.5, 100, 200, 200}, {2.5, 100, 1000, 250}, {0.9, 1, 10, 0}, {0, 100, 200, 0}};
    for (const Case& c : cases) {
        Collection::OfflineRewardConfig config{.level = 1, .goldPerHour = c.rate, .maxGold = c.cap};
        EXPECT_EQ(AmountsDue(config, c.hours).gold, c.amount) << c.hours << " h at " << c.rate;
    }
    // Experience alone is nothing to collect.
    Collection::OfflineRewardConfig expOnly{.level = 1, .expPerHour = 50, .cardPerHour = 1, .maxExp = 100, .maxCard = 5};
    // At 0.9 h there are 45 experience points due but 0.9 of a card, which is cut to none, so
    // nothing can be claimed. At 1.0 h the first whole card makes it claimable.
    EXPECT_FALSE(AmountsDue(expOnly, 0.9).claimable());
    EXPECT_TRUE(AmountsDue(expOnly, 1.0).claimable());
}

// Shows at most the two largest units and drops the rest: 3 h and 125 s is 3 h, 2 min and 5 s, and
// reads 3h:2m. Fractions of a second are cut, so 59.9 reads 59s. A whole rate is written without
// decimals.
TEST(OfflineRewardRulesTest, TimerText) {
    const std::pair<double, const char*> cases[] = {
        {0, "0s"}, {59.9, "59s"}, {61, "1m:1s"}, {3599, "59m:59s"}, {3600, "1h:0m"}, {21600, "6h:0m"}, {3 * 3600 + 125, "3h:2m"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DisplayTime(seconds), text) << seconds;
    EXPECT_EQ(RateText(120), "120/h");
    EXPECT_EQ(RateText(6.5f), "6.5/h");
}

class OfflineRewardTest : public RewardsFixture {
protected:
    OfflineRewardController* Open() {
        // Loads the menu only when its button is missing, so a test that has already loaded it and
        // moved the clock keeps that scene.
        if (!world.Find("OfflineRewardButton")) OpenMenu();
        TapNamed("OfflineRewardButton");
        return world.Find("OfflineRewardPopup")->GetComponent<OfflineRewardController>();
    }
    // A missing text gives a marker string, so a comparison fails with a message instead of
    // dereferencing null.
    static std::string TextOf(Engine::Ui::Text* t) { return t ? t->text : "<none>"; }
};

TEST_F(OfflineRewardTest, LevelsWithoutARecordTakeTheNearestLevelBelow) {
    EXPECT_EQ(OfflineConfigFor(5)->level, 5);
    EXPECT_EQ(OfflineConfigFor(45)->level, 40);  // past the table's end
    EXPECT_FALSE(OfflineConfigFor(0));           // below every record: no income
}

TEST_F(OfflineRewardTest, ANewPlayerHasNothingDue) {
    auto* c = Open();
    EXPECT_EQ(c->due().gold, 0);
    EXPECT_FALSE(Interactable("OfflineClaim"));
    EXPECT_FALSE(Interactable("OfflineX2"));
}

TEST_F(OfflineRewardTest, IncomeAfterThreeHoursAndCappedAfterThirty) {
    OpenMenu();  // the count starts now
    // Level 1: 6.5 exp, 33 gold and 0.5 cards an hour, capped at 39, 198 and 3.
    struct Case {
        double hours;
        int exp, gold, card;
        const char* timer;
    };
    // Three hours give 19.5 experience, 99 gold and 1.5 cards, cut to 19, 99 and 1. The caps equal
    // six hours of income, so 30 hours pay and show six. The second case counts from the first
    // one's claim, not from the menu's opening.
    const Case cases[] = {{3, 19, 99, 1, "3h:0m"}, {30, 39, 198, 3, "6h:0m"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hours);
        clock->AdvanceHours(k.hours);
        // Balances are read before the claim, since they carry over from the previous case.
        const int coins = UserDataBase::GetCoin(), exp = UserDataBase::GetCurrentExperience();
        auto* c = Open();
        EXPECT_EQ(TextOf(c->goldPerHourText), "33/h");
        EXPECT_EQ(TextOf(c->expText), std::to_string(k.exp));
        EXPECT_EQ(TextOf(c->goldText), std::to_string(k.gold));
        EXPECT_EQ(TextOf(c->cardText), std::to_string(k.card));
        auto* timer = OfflineTimeView::Instance();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(TextOf(timer->timeText), k.timer);
        TapNamed("OfflineClaim");
        EXPECT_EQ(UserDataBase::GetCoin(), coins + k.gold);
        EXPECT_EQ(UserDataBase::GetCurrentExperience(), exp + k.exp);
        // Exact equality works because the clock moves only when the test advances it.
        EXPECT_EQ(OfflineRewardDataBase::GetTimeOff(), DateTime::Now());
        // Collected: the count starts again from zero.
        Open();
        EXPECT_FALSE(Interactable("OfflineClaim"));
        TapNamed("OfflineClose");
    }
}

TEST_F(OfflineRewardTest, TheAdvertDoublesEveryAmount) {
    OpenMenu();
    clock->AdvanceHours(4);  // 26 exp, 132 gold, 2 cards
    const int coins = UserDataBase::GetCoin(), exp = UserDataBase::GetCurrentExperience();
    Open();
    ASSERT_TRUE(Interactable("OfflineX2"));
    TapNamed("OfflineX2");
    EXPECT_EQ(UserDataBase::GetCoin(), coins) << "nothing before the advert closes";
    CloseAdvert();
    Frames(2);
    EXPECT_EQ(UserDataBase::GetCoin(), coins + 264);
    EXPECT_EQ(UserDataBase::GetCurrentExperience(), exp + 52);
    int cards = 0;
    // Cards may land on owned, locked or equipped skills, so the three lists are summed; an empty
    // equipped place counts as 0. Four is a lower bound because the sum includes cards held before
    // the claim.
    for (const auto& s : UserDataBase::GetSkillData().SkillCollected) cards += s.CurrentCard;
    for (const auto& s : UserDataBase::GetSkillData().SkillLock) cards += s.CurrentCard;
    for (const auto& s : UserDataBase::GetSkillData().SkillEquipped) cards += s ? s->CurrentCard : 0;
    EXPECT_GE(cards, 4);
}

TEST_F(OfflineRewardTest, AnAdvertThatFailsToOpenPaysNothing) {
    OpenMenu();
    clock->AdvanceHours(4);
    Engine::Settings::Set("ads.failOpen", "1");
    const int coins = UserDataBase::GetCoin();
    Open();
    TapNamed("OfflineX2");
    CloseAdvert();
    Frames(2);
    EXPECT_EQ(UserDataBase::GetCoin(), coins);
}

TEST_F(OfflineRewardTest, AClockSetBackPaysNothingAndKeepsTheStamp) {
    OpenMenu();
    const DateTime stamp = OfflineRewardDataBase::GetTimeOff();
    clock->AdvanceHours(-30);
    auto* c = Open();
    EXPECT_EQ(c->due().gold, 0);
    EXPECT_EQ(c->due().exp, 0);
    EXPECT_FALSE(Interactable("OfflineClaim"));
    EXPECT_EQ(TextOf(OfflineTimeView::Instance()->timeText), "0s");
    // The stamp must stay at the later time. If it moved back with the clock, setting the clock
    // right again would make 30 hours look like time away.
    EXPECT_EQ(OfflineRewardDataBase::GetTimeOff(), stamp);
}

}  // namespace
