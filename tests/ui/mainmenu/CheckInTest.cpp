// The seven-day check-in: its date rule, and the calendar popup through real taps.
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "engine/ui/Graphic.h"
#include "game/ui/mainmenu/checkin/DailyCheckinButton.h"
#include "game/ui/mainmenu/checkin/DailyCheckinController.h"
#include "game/ui/mainmenu/checkin/DailyCheckinRules.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/DailyReward.h"
#include "game/collection/TankAssetInfo.h"
#include "game/ui/mainmenu/skill/SkillRules.h"
#include "game/userdata/UserDataBase.h"
#include "RewardsFixture.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using UserData::UserDataBase;
using namespace ::Ui::CheckIn;

namespace {

// Builds a UTC time in one fixed month, so the cases below need to give only the day and the hour.
DateTime Utc(int d, int h, int m = 0) { return DateTime::FromParts(2024, 3, d, h, m, 0, DateTimeKind::Utc); }

TEST(DailyCheckinRulesTest, WhichDayIsDue) {
    struct Case {
        const char* name;
        // The day to be claimed next: 1 to 7 inside the loop, and 8 once day 7 has been claimed.
        int count;
        DateTime last;  // UTC
        DateTime now;   // UTC
        int offsetHours;
        int claimDay;
        bool loopAgain;
    };
    // Days are compared by local date, not by 24 hours passed. In the last case east of UTC, the
    // claim at 23:00 UTC on the 9th is 07:00 on the 10th at UTC+8, and 16:00 UTC on the 10th is
    // midnight on the 11th. A new local day has begun after 17 hours, so day 2 is due.
    const Case cases[] = {
        {"a new player claims day 1 at once", 1, Utc(10, 9), Utc(10, 9, 5), 0, 1, false},
        {"day 2 waits for the next local day", 2, Utc(10, 9), Utc(10, 23), 0, 0, false},
        {"day 2 just after local midnight", 2, Utc(10, 23), Utc(11, 0, 1), 0, 2, false},
        {"missed days keep the count", 4, Utc(3, 9), Utc(10, 9), 0, 4, false},
        {"day 7", 7, Utc(9, 9), Utc(10, 9), 0, 7, false},
        {"after day 7, the same day: nothing", 8, Utc(10, 9), Utc(10, 20), 0, 0, false},
        {"after day 7, the next day: the loop again", 8, Utc(10, 9), Utc(11, 9), 0, 1, true},
        // 07:00 local at UTC+8 is 23:00 UTC the day before: still the same local day at 20:00.
        {"east of UTC, one local day", 2, Utc(9, 23), Utc(10, 12), 8, 0, false},
        {"east of UTC, the next local day", 2, Utc(9, 23), Utc(10, 16), 8, 2, false},
        // 20:00 local at UTC-5 is 01:00 UTC the next day: the next local morning is due.
        {"west of UTC, the next local morning", 2, Utc(11, 1), Utc(11, 13), -5, 2, false},
        {"clock set back a day", 3, Utc(10, 9), Utc(9, 9), 0, 0, false},
        {"clock set back a day with day 1 to claim", 1, Utc(10, 9), Utc(9, 9), 0, 0, false},
        {"a count no claim writes restarts the loop", 0, Utc(10, 9), Utc(10, 10), 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset is given in seconds, so +8 hours becomes 28800. The clock is declared before
        // the scope that installs it and is therefore destroyed after it.
        Engine::ManualClock clock(c.now.Ticks(), c.offsetHours * 3600);
        Engine::ScopedClock scoped(clock);
        // The last claim goes in as UTC and the present as local time, so the rule has to bring
        // both to the same local calendar itself.
        const auto s = EvaluateDaily({c.count, c.last}, DateTime::Now());
        EXPECT_EQ(s.claimDay, c.claimDay);
        // The notice follows from the due day: it is shown exactly when there is something to
        // claim.
        EXPECT_EQ(s.notice, c.claimDay > 0);
        EXPECT_EQ(s.loopAgain, c.loopAgain);
    }
}

// Drives the calendar popup by named taps under a manual clock, and can put the stored calendar
// into any state.
class CheckInTest : public RewardsFixture {
protected:
    DailyCheckinController* Open() {
        // The menu is opened just once, so a test can close the calendar, move the clock and call
        // this again in the same scene.
        if (!world.Find("DailyCheckinButton")) OpenMenu();
        TapNamed("DailyCheckinButton");
        return DailyCheckinController::Instance();
    }
    void Close() { TapNamed("CheckinClose"); }
    /// The days whose button can be pressed now.
    std::vector<int> Claimable() {
        std::vector<int> days;
        // Asks the seven buttons themselves, so the result is what a player could press and not
        // what the rule says.
        for (int d = 1; d <= 7; ++d)
            if (Interactable(("CheckinDay" + std::to_string(d)).c_str())) days.push_back(d);
        return days;
    }
    void ClaimDay(int d) {
        TapNamed(("CheckinDay" + std::to_string(d)).c_str());
        // Some rewards ask for a confirmation and some do not; the second tap is made only when
        // its button is there.
        if (Interactable("OkButton")) TapNamed("OkButton");
    }
    static const std::string& Picture(const DayCheckinView& v) { return v.icon->sprite; }
    void SetCalendar(int count, DateTime lastUtc) {
        auto& d = UserDataBase::GetDailyData();
        // The reference leads to the stored record, so these writes change it directly and Save
        // keeps them. The menu must already be open for the frames that follow to rebuild the
        // page.
        d.CurrentDayCount = count;
        d.LastDay = lastUtc;
        UserDataBase::Save();
        Frames(2);  // the page builds again
    }
};

TEST_F(CheckInTest, DayOneAtOnceThenOneClaimPerLocalDay) {
    auto* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.Find("DailyCheckinButton")->GetComponent<::Ui::Widgets::NoticeMark>()->shown());
    EXPECT_EQ(Claimable(), std::vector<int>{1});
    EXPECT_TRUE(c->normalDayViews[0].claimNow->activeSelf());
    // Read just before the claim, so the 300 checked below can come from day 1 alone.
    const int coins = UserDataBase::GetCoin();
    ClaimDay(1);
    EXPECT_EQ(UserDataBase::GetCoin(), coins + 300);
    EXPECT_EQ(UserDataBase::GetDailyData().CurrentDayCount, 2);
    // Marked claimed while the calendar is still open.
    EXPECT_EQ(Picture(c->normalDayViews[0]), DailyCheckinController::Checked);
    EXPECT_FALSE(c->normalDayViews[0].claimNow->activeSelf());
    EXPECT_FALSE(c->normalDayViews[0].canClaim->activeSelf());
    const DateTime claimedAt = UserDataBase::GetLastDay();
    // Exact equality works because the manual clock stands still until the test moves it. The
    // claim is stored in UTC, not local time.
    EXPECT_EQ(claimedAt, DateTime::UtcNow());
    EXPECT_FALSE(world.Find("DailyCheckinButton")->GetComponent<::Ui::Widgets::NoticeMark>()->shown());

    // Later the same day: nothing, whatever is pressed.
    Close();
    clock->AdvanceHours(11);  // 23:00
    Open();
    EXPECT_TRUE(Claimable().empty());
    EXPECT_EQ(Picture(c->normalDayViews[0]), DailyCheckinController::Checked);
    // Bypasses the disabled button, so the claim itself must check the date again and leave both
    // count and time as they were.
    c->Claim(1);
    EXPECT_EQ(UserDataBase::GetDailyData().CurrentDayCount, 2);
    EXPECT_EQ(UserDataBase::GetLastDay(), claimedAt);

    // The next day: day 2 (three cards of skill 2).
    Close();
    // From 23:00 this reaches 01:00 the next day, only 13 hours after the first claim; the new
    // date is what makes day 2 due.
    clock->AdvanceHours(2);
    Open();
    EXPECT_EQ(Claimable(), std::vector<int>{2});
    const auto* before = UserDataBase::GetSkillCollectById(2);
    // A skill the player does not own yet has no record, which counts as zero cards.
    const int cards = before ? before->CurrentCard : 0;
    ClaimDay(2);
    ASSERT_NE(UserDataBase::GetSkillCollectById(2), nullptr);
    EXPECT_EQ(UserDataBase::GetSkillCollectById(2)->CurrentCard, cards + 3);
    EXPECT_EQ(UserDataBase::GetDailyData().CurrentDayCount, 3);
}

// A day that pays skill cards, a chest or a tank names it under its picture
// (the card's name, as on the skill cards); coins and gems need no name.
TEST_F(CheckInTest, EachDayNamesWhatItPays) {
    auto* c = Open();
    const auto& days = Collection::DailyCheckinCollection::Get().data;
    ASSERT_EQ(days.size(), 7u);
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d + 1);
        const auto& r = days[static_cast<size_t>(d)];
        // Stays empty for coins and gems, so for those days the test requires the name to be
        // blank.
        std::string want;
        if (r.rewardType == Collection::RewardType::SkillCard) want = ::Ui::Skill::SkillName(r.idReward);
        if (r.rewardType == Collection::RewardType::Chest)
            want = Collection::ChestCollection::Get().GetChestDataById(r.idReward)->idName;
        if (r.rewardType == Collection::RewardType::Tank)
            want = Collection::TankAssetCollection::Get().GetTankWithId(r.idReward)->tankName;
        // Days 1 to 6 are in the list of small cards, while day 7 has a separate view of its own.
        const DayCheckinView& v = d < 6 ? c->normalDayViews[static_cast<size_t>(d)] : c->lastDayCheckinView;
        EXPECT_EQ(v.name->text, want);
        // Guards against an empty name in the tables, which would match an empty label and let the
        // comparison above pass.
        if (r.rewardType != Collection::RewardType::Gold && r.rewardType != Collection::RewardType::Gem) {
            EXPECT_FALSE(want.empty());
        }
    }
}

TEST_F(CheckInTest, DaySevenGrantsTheTankThenTheLoopStartsAgain) {
    OpenMenu();
    // The last claim is put one day back, so day 7 is due today.
    SetCalendar(7, DateTime::UtcNow().AddDays(-1));
    auto* c = Open();
    EXPECT_EQ(Claimable(), std::vector<int>{7});
    EXPECT_TRUE(c->lastDayCheckinView.claimNow->activeSelf());
    ClaimDay(7);
    EXPECT_NE(UserDataBase::GetExpTankById(1), nullptr);
    // The count goes to 8 rather than back to 1, which keeps the finished week on show for the
    // rest of the day.
    EXPECT_EQ(UserDataBase::GetDailyData().CurrentDayCount, 8);
    EXPECT_EQ(Picture(c->lastDayCheckinView), DailyCheckinController::Checked);
    // The wide card is nine-sliced: its edges as thin as the small cards'.
    EXPECT_EQ(c->lastDayCheckinView.claimButton->GetComponent<Engine::Ui::Image>()->type,
              Engine::Ui::Image::Type::Sliced);

    Close();
    Open();  // the same day: day 7 checked, nothing to claim
    EXPECT_TRUE(Claimable().empty());
    EXPECT_EQ(Picture(c->lastDayCheckinView), DailyCheckinController::Checked);
    EXPECT_FALSE(c->lastDayCheckinView.canClaim->activeSelf());

    Close();
    clock->AdvanceHours(24);
    Open();  // the loop starts again: every picture back, day 1 due
    // Opening the calendar has already written the new loop, before anything is claimed. Day 1
    // stays due although the stored time is now, because a count of 1 does not wait for the next
    // day.
    EXPECT_EQ(UserDataBase::GetDailyData().CurrentDayCount, 1);
    EXPECT_EQ(UserDataBase::GetLastDay(), DateTime::UtcNow());
    EXPECT_EQ(Claimable(), std::vector<int>{1});
    const auto& table = Collection::DailyCheckinCollection::Get().data;
    // A claimed day shows the checked picture, so each must return to the picture its table row
    // names.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(Picture(c->normalDayViews[j]), table[j].rewardName) << j;
    EXPECT_EQ(Picture(c->lastDayCheckinView), table.back().rewardName);
    // A value of 1 shows no number; larger ones do.
    EXPECT_FALSE(c->lastDayCheckinView.count->gameObject()->activeSelf());
    EXPECT_EQ(c->normalDayViews[0].count->text, "300");
}

TEST_F(CheckInTest, AClockSetBackPaysNothingAndKeepsTheLastDay) {
    OpenMenu();
    const DateTime last = DateTime::UtcNow();
    SetCalendar(3, last);
    // The clock now stands a day before the stored claim, so the date differs but does not lie
    // ahead.
    clock->Set(last.AddDays(-1));
    const int coins = UserDataBase::GetCoin();
    auto* c = Open();
    EXPECT_TRUE(Claimable().empty());
    // Called past the disabled button; a refused claim must not overwrite the stored day, or
    // moving the clock back and forth would earn extra days.
    c->Claim(2);
    EXPECT_EQ(UserDataBase::GetDailyData().CurrentDayCount, 3);
    EXPECT_EQ(UserDataBase::GetLastDay(), last);
    // Forward again to the stored day: still nothing until the next one.
    Close();
    // One hour after the stored claim is still the same local day, so day 3 keeps waiting.
    clock->Set(last.AddHours(1));
    Open();
    EXPECT_TRUE(Claimable().empty());
    Close();
    clock->Set(last.AddDays(1));
    Open();
    EXPECT_EQ(Claimable(), std::vector<int>{3});
    // No claim was made at any step, so merely opening the calendar pays nothing.
    EXPECT_EQ(UserDataBase::GetCoin(), coins);
}

TEST_F(CheckInTest, AChestDayOpensTheRewardPopupAndTheCalendarRefreshes) {
    OpenMenu();
    SetCalendar(4, DateTime::UtcNow().AddDays(-1));  // day 4: a silver chest
    auto* c = Open();
    const int coins = UserDataBase::GetCoin();
    // Tapped directly rather than through ClaimDay, because a chest has to open the reward popup
    // without a confirmation first.
    TapNamed("CheckinDay4");
    EXPECT_TRUE(RewardOpen());
    EXPECT_GE(UserDataBase::GetCoin(), coins + 150);  // the silver chest's gold
    EXPECT_EQ(Picture(c->normalDayViews[3]), DailyCheckinController::Checked);
    // The confirmation panel used for other rewards must stay closed, so it does not compete with
    // the reward popup.
    EXPECT_FALSE(c->dailyClaimView.root->activeSelf());
    EXPECT_TRUE(Claimable().empty());
}

}  // namespace
