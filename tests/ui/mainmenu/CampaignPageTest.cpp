// The campaign page through the real menu: maps and their milestones, paging,
// and a milestone claimed once, across runs too.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/scenes/MainScene.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/campaign/CampaignView.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"
#include "game/ui/mainmenu/chest/RewardView.h"
#include "game/userdata/UserDataBase.h"
#include "tests/ui/mainmenu/MenuFixture.h"

using namespace Engine;
using namespace ::Ui::Campaign;
using UserData::UserDataBase;

namespace {

// Starts the real main scene with extra campaign data and gives the tests short ways to open the
// page and find milestones on it.
class CampaignPageTest : public MenuSceneFixture {
protected:
    // The added folder supplies the small campaign the tests count on: one map with milestones 5
    // and 10, and one with 11 and 15.
    std::vector<std::string> ExtraAssetRoots() const override { return {TANKFALL_TEST_DIR "/campaign_fixture"}; }
    CampaignView* Open(int stage) {
        // The stage is written before the scene loads, so the page opens on the right map from the
        // start. The frames after each step let the scene and the tab settle.
        UserDataBase::Data().StageLevel.HighestLevel = stage;
        world.LoadScene("MainScene");
        Frames(2);
        Tap(world.Find("TabMap"));
        Frames(30);
        return CampaignView::Instance();
    }
    // Keeps the order of the views, so a comparison checks which milestones are shown and also how
    // they are arranged.
    std::vector<int> Shown(CampaignView* v) {
        std::vector<int> levels;
        for (auto* r : v->planetView->rewardViews) levels.push_back(r->level());
        return levels;
    }
    PlanetRewardView* Milestone(CampaignView* v, int level) {
        for (auto* r : v->planetView->rewardViews)
            if (r->level() == level) return r;
        // Null means the map on show has no such milestone; the tests ask only for levels on the
        // open map.
        return nullptr;
    }
};

TEST_F(CampaignPageTest, TheMapOfTheStageReachedOpensWithItsMilestones) {
    struct Case {
        int stage;
        int map;
        std::vector<int> milestones;
        bool back, next;
    } cases[] = {
        {1, 0, {5, 10}, false, true},
        {10, 0, {5, 10}, false, true},
        {11, 1, {11, 15}, true, false},
        {25, 0, {5, 10}, false, true},  // past the last map: the first one
    };
    // Each case loads the scene again. Stage 10 is the last on map 0 and stage 11 the first on map
    // 1, so the pair pins down the border between the maps.
    for (const auto& c : cases) {
        auto* v = Open(c.stage);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->currentIndexMap(), c.map) << "stage " << c.stage;
        EXPECT_EQ(Shown(v), c.milestones) << "stage " << c.stage;
        EXPECT_EQ(v->back->interactable, c.back) << "stage " << c.stage;
        EXPECT_EQ(v->next->interactable, c.next) << "stage " << c.stage;
    }
    auto* v = Open(1);
    // Paging works ahead of the player: at stage 1 the second map can still be viewed, and the
    // buttons swap because it is the last one.
    Tap(v->next->gameObject());
    EXPECT_EQ(Shown(v), (std::vector<int>{11, 15}));
    EXPECT_FALSE(v->next->interactable);
    EXPECT_TRUE(v->back->interactable);
}

TEST_F(CampaignPageTest, AMilestoneIsClaimedOnceAndNeverAgainAfterARestart) {
    auto* v = Open(10);
    auto* ten = Milestone(v, 10);
    ASSERT_TRUE(ten->canClaim());
    EXPECT_TRUE(ten->canClaimIcon->activeSelf());
    Tap(ten->gameObject());
    Frames(20);
    auto* claim = LevelProgressClaimView::Instance();
    ASSERT_TRUE(claim->popup->isShown());
    EXPECT_TRUE(claim->claim->interactable);
    // The line about the level stays hidden while the reward can be claimed; it appears for a
    // claimed or locked one.
    EXPECT_FALSE(claim->level->gameObject()->activeSelf());
    const int coins = UserDataBase::GetCoin();
    Tap(claim->claim->gameObject());
    Frames(20);
    // The gold is credited on the tap, before the chest has finished opening. The amount is
    // rolled, so only its lower bound of 150 is checked.
    EXPECT_GE(UserDataBase::GetCoin(), coins + 150) << "a silver chest's gold";
    auto* reward = ::Ui::Chest::RewardView::Existing();
    ASSERT_NE(reward, nullptr) << "the reward is shown";
    Frames(300);  // the chest opens, the cards follow
    ASSERT_TRUE(reward->finished());
    Tap(reward->claim->gameObject());
    Frames(20);
    EXPECT_FALSE(reward->isShown());
    const int paid = UserDataBase::GetCoin();
    // Looked up again because the claim may have rebuilt the milestone views, which would leave
    // the earlier pointer stale.
    ten = Milestone(v, 10);
    EXPECT_TRUE(ten->claimed());
    EXPECT_FALSE(ten->canClaimIcon->activeSelf());
    Tap(ten->gameObject());
    Frames(20);
    EXPECT_FALSE(claim->claim->interactable);
    EXPECT_EQ(claim->level->text, "This reward is claimed");
    // A tap on the disabled button must pay nothing, so the balance stays at the amount noted
    // after the first claim.
    Tap(claim->claim->gameObject());
    EXPECT_EQ(UserDataBase::GetCoin(), paid);

    UserDataBase::Unload();  // a new run reads the save again
    v = Open(10);
    EXPECT_TRUE(Milestone(v, 10)->claimed());
    EXPECT_FALSE(Milestone(v, 10)->canClaim());
    // The claimed list holds level 10 once, which shows that the repeated taps added no second
    // entry.
    EXPECT_EQ(UserDataBase::GetAllLevelProgressClaimed(), std::vector<int>{10});
}

TEST_F(CampaignPageTest, AMilestoneAheadSaysWhereItUnlocks) {
    // Stage 9 is one short of the milestone, the closest it can be while still locked.
    auto* v = Open(9);
    auto* ten = Milestone(v, 10);
    EXPECT_FALSE(ten->canClaim());
    Tap(ten->gameObject());
    Frames(20);
    auto* claim = LevelProgressClaimView::Instance();
    EXPECT_FALSE(claim->claim->interactable);
    EXPECT_EQ(claim->level->text, "Claim when reach level 10");
    EXPECT_TRUE(claim->level->gameObject()->activeSelf());
}

TEST_F(CampaignPageTest, ChestRollBundlesAreNeverEmptyAndAddUpToTheTotal) {
    Collection::ChestInfo chest;
    // Equal bounds take the chance out of the totals: each roll must give 10 gold and 10 cards,
    // and only the split into bundles varies with the seed.
    chest.minGold = 10;
    chest.maxGold = 10;
    chest.minCardNumber = 10;
    chest.maxCardNumber = 10;
    // Thirty fixed seeds try many splits, and a failure can be repeated from the seed in its
    // message.
    for (int seed = 1; seed <= 30; ++seed) {
        Engine::Random::Seed(seed);
        const auto r = ::Ui::Chest::RollChest(chest);
        EXPECT_EQ(r.gold, 10);
        int sum = 0;
        for (const auto& c : r.cards) {
            EXPECT_GT(c.count, 0);
            EXPECT_GE(c.id, 1);
            sum += c.count;
        }
        EXPECT_EQ(sum, 10) << "seed " << seed;
    }
    // With a single card there is nothing to split, so exactly one bundle of one has to come out.
    chest.minCardNumber = chest.maxCardNumber = 1;
    const auto one = ::Ui::Chest::RollChest(chest);
    ASSERT_EQ(one.cards.size(), 1u);
    EXPECT_EQ(one.cards[0].count, 1);
}

}  // namespace
