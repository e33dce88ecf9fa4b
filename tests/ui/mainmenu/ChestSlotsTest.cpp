// Chests through the real menu: the slots on the battle page, the tooltip's
// start, advert and gem buttons, opening and the reward popup, and the
// timers across a restart.
#include <gtest/gtest.h>

#include <optional>

#include "engine/settings/Settings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/services/ads/LocalAdProvider.h"
#include "game/ui/mainmenu/chest/ChestReward.h"
#include "game/ui/mainmenu/chest/ChestTime.h"
#include "game/ui/mainmenu/chest/ChestTimeView.h"
#include "game/ui/mainmenu/chest/ChestToolTip.h"
#include "game/ui/mainmenu/chest/RewardView.h"
#include "game/ui/theme/Theme.h"
#include "game/userdata/UserDataBase.h"
#include "tests/ui/mainmenu/MenuFixture.h"
#include "tests/support/Clock.h"

using namespace ::Ui::Chest;
using Collection::ChestType;
using UserData::UserDataBase;

namespace {

// Runs the real menu scene against a clock that only the test moves. The clock sits in an optional
// so that its lifetime is controlled by hand: created once the base has set up, destroyed before
// the base tears down. Stored chests, coins and gems live in UserDataBase, so tests prepare them
// first and then call Open().
class ChestSlotsTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        _clock.emplace();  // after the globals were reset
    }
    void TearDown() override {
        // Destroyed in the reverse order of setup, so that the base tears down without the manual
        // clock in place.
        _clock.reset();
        MenuSceneFixture::TearDown();
    }
    /// Stores chest `id` of `type` with `seconds` on its timer.
    void Store(int id, ChestType type, float seconds) {
        // The timestamp comes from the manual clock, so a stored chest has lost no time until the
        // test calls Advance.
        UserDataBase::AddChest({id, seconds, type, Engine::DateTime::UtcNow()});
    }
    void Open() {
        world.LoadScene("MainScene");
        Frames(30);  // the battle page is the home page
    }
    // Looks the slot up by name on every call and gives null if it isn't there. Don't keep the
    // pointer across a data change, because the page is built again then and its slots are
    // replaced.
    ChestTimeView* Slot(int i) { return Named<ChestTimeView>(("ChestSlot" + std::to_string(i)).c_str()); }
    static ChestToolTip* Tip() { return ChestToolTip::Instance(); }
    /// Presses a slot and lets the tooltip grow in.
    void Press(ChestTimeView* slot) {
        // A fatal assertion leaves only this helper, not the test that called it, so the test goes
        // on after the failure is recorded.
        ASSERT_NE(slot, nullptr);
        Tap(slot->gameObject());
        Frames(20);
    }
    void TapButton(Engine::Ui::Button* b) {
        ASSERT_NE(b, nullptr);
        Tap(b->gameObject());
        Frames(20);
    }
    static std::string TextOf(Engine::Ui::Text* t) { return t ? t->text : "<none>"; }
    // Adds up the cards of equipped and collected skills together, so a reward is counted wherever
    // its skill currently sits. An equipped place can be empty, hence the null check.
    static int Cards() {
        int n = 0;
        auto& s = UserDataBase::GetSkillData();
        for (auto& e : s.SkillEquipped)
            if (e) n += e->CurrentCard;
        for (auto& c : s.SkillCollected) n += c.CurrentCard;
        return n;
    }
    /// Waits for the reward popup to show everything, then claims.
    RewardView* ClaimReward() {
        auto* reward = RewardView::Existing();
        if (!reward) return nullptr;
        // 400 frames of 1/60 s are about 6.7 seconds, which covers the chest opening and the cards
        // appearing one after another. The claim button is inactive before that, so an earlier tap
        // would do nothing.
        Frames(400);
        EXPECT_TRUE(reward->finished());
        Tap(reward->claim->gameObject());
        Frames(20);
        return reward;
    }
    Support::ManualClock& clock() { return *_clock; }
    std::optional<Support::ManualClock> _clock;
};

// Two stored chests fill slots 0 and 1, in stored order, which leaves 2 and 3 locked. The 59.9 s
// timer must read 59s, because fractions are cut off and not rounded up to a minute.
TEST_F(ChestSlotsTest, SlotsShowStoredChestsAndLockedPlacesThatIgnorePresses) {
    Store(7, ChestType::Silver, 3600);
    Store(9, ChestType::Wooden, 59.9f);
    Open();
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "1h 0m");
    EXPECT_EQ(Slot(0)->chestIcon->sprite, "Silver");
    EXPECT_EQ(TextOf(Slot(1)->timeCountdown), "59s");
    for (int i : {2, 3}) {
        EXPECT_EQ(TextOf(Slot(i)->timeCountdown), "Locked");
        EXPECT_EQ(Slot(i)->chestIcon->sprite, "Lock");
        Press(Slot(i));
        EXPECT_FALSE(Tip()->isShown());
    }
}

TEST_F(ChestSlotsTest, TimeTexts) {
    // The slot shows its two largest units and drops the rest: 2600 s is 43 * 60 + 20, so "43m
    // 20s", while 7199 s loses its 59 seconds and reads "1h 59m".
    const std::pair<float, const char*> slot[] = {
        {59.9f, "59s"}, {60, "1m 0s"}, {2600, "43m 20s"}, {3600, "1h 0m"}, {7199, "1h 59m"}, {0.4f, "0s"}};
    for (auto& [t, text] : slot) EXPECT_EQ(FormatTimeRemaining(t), text) << t;
    // The tooltip pads to two digits and shows minutes without seconds, so 90 s reads "01 m". The
    // space before "Open" belongs to the hour form alone, and the comparison is exact.
    const std::pair<float, const char*> tip[] = {
        {5400, " Open \n 01 h 30 m"}, {90, "Open \n 01 m"}, {45, "Open \n 45 s"}, {300, "Open \n 05 m"}};
    for (auto& [t, text] : tip) EXPECT_EQ(ConvertSecondsToString(t), text) << t;
}

TEST_F(ChestSlotsTest, StartedTimerRunsGreenFinishesWithTheClockAndOpensWithItsRewardCreditedOnce) {
    Store(3, ChestType::Wooden, 300);
    Open();
    Press(Slot(0));
    ASSERT_TRUE(Tip()->isOpen());
    EXPECT_TRUE(Tip()->handleOpenChestView->activeSelf());
    EXPECT_EQ(TextOf(Tip()->openState), "Open \n 05 m");
    EXPECT_EQ(TextOf(Tip()->chestInfoView.coinInfo), "100 - 200");
    TapButton(Tip()->startCountDown);
    EXPECT_FALSE(Tip()->isShown());
    // The running chest is remembered by its id, here 3, and not by its slot index. With no chest
    // running the value is -1, as checked after the opening below.
    EXPECT_EQ(UserDataBase::GetChestClicked(), 3);
    // Starting stamps the chest with the current time, from which the countdown is worked out.
    // Exact equality holds because stepping frames doesn't move the manual clock.
    EXPECT_EQ(UserDataBase::GetChestCollect().Chest[0].TimeOff, Engine::DateTime::UtcNow());
    EXPECT_EQ(Slot(0)->timeCountdown->color, ::Ui::Theme::Palette::Running);

    // 300 - 120 leaves 180 s, shown as "3m 0s" after a single frame, so the slot must follow the
    // clock and not add up frame times. The next 181 s pass the end by one second.
    clock().Advance(120);  // the phone slept two minutes with the menu open
    Frames(1);
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "3m 0s");
    clock().Advance(181);
    Frames(1);
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "Open");
    EXPECT_TRUE(Slot(0)->claimIcon->activeSelf());

    // Taken before the press, since opening credits the reward at once and the later claim only
    // closes the popup.
    const int coins = UserDataBase::GetCoin(), cards = Cards();
    Press(Slot(0));
    EXPECT_FALSE(Tip()->isShown()) << "a ready chest opens at once";
    auto* reward = RewardView::Existing();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->isShown());
    // The amount varies within a range whose upper end is excluded, so the test reads what the
    // popup reports and checks the balance against exactly that.
    const int gold = reward->goldClaim();
    EXPECT_GE(gold, 80);
    EXPECT_LT(gold, 180);
    EXPECT_EQ(UserDataBase::GetCoin(), coins + gold);
    int total = 0;
    for (auto& c : reward->cards()) total += c.count;
    EXPECT_GE(total, 2);
    EXPECT_EQ(Cards(), cards + total);
    // The chest leaves the store and the running id is cleared on opening, before the claim, so a
    // second press finds nothing to open.
    EXPECT_TRUE(UserDataBase::GetChestCollect().Chest.empty());
    EXPECT_EQ(UserDataBase::GetChestClicked(), -1);
    ClaimReward();
    EXPECT_FALSE(reward->isShown());
    EXPECT_EQ(reward->cardContains.size(), reward->cards().size());
    EXPECT_EQ(UserDataBase::GetCoin(), coins + gold) << "credited once";
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "Locked");
    Press(Slot(0));
    EXPECT_EQ(UserDataBase::GetCoin(), coins + gold);
}

TEST_F(ChestSlotsTest, AnAdvertTakesHalfAnHourOffAndStoresTheNewTime) {
    Store(4, ChestType::Silver, 3000);  // 50 minutes
    Store(5, ChestType::Wooden, 1200);  // 20 minutes
    // Marks chest 4 as running directly in the data, which skips the start button and makes the
    // tooltip show its reduce view.
    UserDataBase::SetChestClick(4);
    Open();
    Press(Slot(0));
    ASSERT_TRUE(Tip()->handleReduceOpenChestView->activeSelf());
    ASSERT_TRUE(Tip()->reduceCountDown->interactable);
    EXPECT_TRUE(Tip()->vfxShine->activeSelf());
    TapButton(Tip()->reduceCountDown);
    auto* close = Named<Engine::Ui::Button>("AdClose");
    ASSERT_NE(close, nullptr) << "the advert shows";
    // The reward arrives once the advert is closed. 3000 - 1800 leaves 1200 s, and the timestamp
    // moves to now so that the new remainder counts from this moment.
    TapButton(close);
    EXPECT_FALSE(Tip()->isShown());
    const auto& stored = UserDataBase::GetChestCollect().Chest[0];
    EXPECT_FLOAT_EQ(stored.TimeClaim, 1200);
    EXPECT_EQ(stored.TimeOff, Engine::DateTime::UtcNow());
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "20m 0s");
    EXPECT_EQ(UserDataBase::GetChestClicked(), 4) << "still running";

    // A second advert opens it: less than half an hour was left.
    Press(Slot(0));
    // 1200 s are left and an advert is worth 1800, so the timer ends and the chest opens instead
    // of storing a negative time. Chest 5 then moves up to index 0.
    TapButton(Tip()->reduceCountDown);
    TapButton(Named<Engine::Ui::Button>("AdClose"));
    EXPECT_EQ(UserDataBase::GetChestCollect().Chest.size(), 1u);
    EXPECT_EQ(UserDataBase::GetChestCollect().Chest[0].Id, 5);
    ASSERT_NE(RewardView::Existing(), nullptr);
    EXPECT_TRUE(RewardView::Existing()->isShown());
}

TEST_F(ChestSlotsTest, WithoutAnAdvertTheAdvertButtonIsOff) {
    // With this setting no rewarded advert is available. The tooltip still opens for the running
    // chest, but its advert button and shine stay off.
    Engine::Settings::Set("ads.rewarded.noFill", "1");
    Store(4, ChestType::Silver, 3000);
    UserDataBase::SetChestClick(4);
    Open();
    Press(Slot(0));
    EXPECT_FALSE(Tip()->reduceCountDown->interactable);
    EXPECT_FALSE(Tip()->vfxShine->activeSelf());
}

TEST_F(ChestSlotsTest, GemsOpenTheRunningChestAtOnceOnlyWithFortyOfThem) {
    Store(4, ChestType::Golden, 10800);
    UserDataBase::SetChestClick(4);
    // Adding the difference sets the balance to exactly 39, whatever the fresh save starts with:
    // one short of the price.
    UserDataBase::AddGem(39 - UserDataBase::GetGem());
    Open();
    Press(Slot(0));
    EXPECT_FALSE(Tip()->useGem->interactable);
    Tap(Tip()->useGem->gameObject());
    EXPECT_EQ(UserDataBase::GetGem(), 39);
    EXPECT_EQ(UserDataBase::GetCountChest(), 1);
    TapButton(Tip()->close);

    UserDataBase::AddGem(1);  // the page is built again at the end of the frame
    Frames(2);
    // The slot is fetched again because adding the gem rebuilt the page. The price takes the whole
    // balance, 40 - 40 = 0.
    Press(Slot(0));
    ASSERT_TRUE(Tip()->useGem->interactable);
    TapButton(Tip()->useGem);
    EXPECT_EQ(UserDataBase::GetGem(), 0);
    EXPECT_EQ(UserDataBase::GetCountChest(), 0);
    EXPECT_NE(RewardView::Existing(), nullptr);
}

TEST_F(ChestSlotsTest, AWaitingChestSaysOtherOpenWhileAnotherRunsAndOnlyCloses) {
    Store(4, ChestType::Silver, 3600);
    Store(5, ChestType::Wooden, 300);
    UserDataBase::SetChestClick(4);
    Open();
    Press(Slot(1));
    ASSERT_TRUE(Tip()->isOpen());
    EXPECT_EQ(TextOf(Tip()->openState), "OTHER OPEN");
    EXPECT_TRUE(Tip()->handleOpenChestView->activeSelf());
    // Pressing start on a waiting chest must not take over from the running one: chest 4 stays the
    // running id and chest 5 keeps its full 300 s.
    TapButton(Tip()->startCountDown);
    EXPECT_FALSE(Tip()->isShown());
    EXPECT_EQ(UserDataBase::GetChestClicked(), 4);
    EXPECT_EQ(TextOf(Slot(1)->timeCountdown), "5m 0s");
}

TEST_F(ChestSlotsTest, AKilledRunLosesNoTimeOfARunningTimer) {
    Store(4, ChestType::Silver, 3600);
    Open();
    Press(Slot(0));
    TapButton(Tip()->startCountDown);
    Frames(2);  // written at the end of the frame
    // The process dies: nothing more is written; 1000 s pass before the next run.
    UserDataBase::Unload();
    // 3600 - 1000 = 2600 s, or "43m 20s". The time away is counted from the saved timestamp.
    clock().Advance(1000);
    Open();
    EXPECT_EQ(UserDataBase::GetChestClicked(), 4);
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "43m 20s");
    clock().Advance(3000);  // run out while the game was closed
    UserDataBase::Unload();
    Open();
    EXPECT_EQ(TextOf(Slot(0)->timeCountdown), "Open");
    // 4000 s have passed on a 3600 s timer, yet the result is -1 and not -400: it marks a finished
    // timer, not how long ago it ended.
    EXPECT_FLOAT_EQ(TimeLeft(UserDataBase::GetChestCollect().Chest[0], true, Engine::DateTime::UtcNow()), -1);
}

TEST_F(ChestSlotsTest, ARewardWithoutGoldShowsNoCoinField) {
    Open();
    auto chest = Collection::ChestCollection::Get().GetChestDataByType(ChestType::Wooden);
    ASSERT_TRUE(chest);
    // Calls the popup directly with a hand-made reward, three cards of skill 2 and no gold, so no
    // chest has to be stored or opened.
    ShowChestReward({.gold = 0, .cards = {{2, 3}}}, *chest);
    auto* reward = RewardView::Existing();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->claim->gameObject()->activeSelf()) << "only after the chest opened and the cards";
    Frames(400);
    ASSERT_TRUE(reward->finished());
    EXPECT_FALSE(reward->coinField->activeSelf());
    ASSERT_EQ(reward->cardContains.size(), 1u);
    EXPECT_EQ(TextOf(reward->cardContains[0]->value), "X 3");
    EXPECT_EQ(reward->cardContains[0]->icon->sprite, "battle_skill_2");
}

}  // namespace
