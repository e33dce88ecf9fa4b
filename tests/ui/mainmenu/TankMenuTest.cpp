// The tank tab through the real menu: tiles, choosing, use, upgrade, the
// maximum level, the notice and the popup of a tank not owned.
#include <gtest/gtest.h>

#include <climits>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/scenes/MainScene.h"
#include "game/ui/mainmenu/tank/TankItem.h"
#include "game/ui/mainmenu/tank/TankLockInfoView.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/userdata/UserDataBase.h"
#include "tests/ui/mainmenu/MenuFixture.h"

using namespace Engine;
using namespace ::Ui::TankMenu;
using UserData::UserDataBase;

namespace {

// Runs the tank tab in the real main scene against saves prepared by each test. A test first
// writes tanks, levels, coins or the tank in use through UserDataBase, then Open() loads the
// scene, taps the tab and hands back the controller, whose tiles, labels and buttons are read and
// tapped. The save is the state both sides share, so what a test writes before Open() decides what
// the menu starts from. The last test calls the formatting functions directly and needs no scene.
class TankMenuTest : public MenuSceneFixture {
protected:
    // The macro has to expand to a string literal, since it is joined to the folder name at
    // compile time. Exact prices, powers and levels expected below depend on this fixture data.
    std::vector<std::string> ExtraAssetRoots() const override { return {TANKFALL_TEST_DIR "/tank_fixture"}; }
    /// Opens the menu on the tank tab.
    TankMenuController* Open() {
        world.LoadScene("MainScene");
        Frames(2);
        Tap(world.Find("TabTanks"));
        Frames(30);  // the page slides in
        return TankMenuController::Instance();
    }
    // Searches the collected tiles by id and gives nullptr for a tank that is not owned. The tests
    // use the result without a check, so they add the tank to the save before Open().
    TankItem* Owned(TankMenuController* c, int id) {
        for (auto* t : c->collectedItems())
            if (t->Id == id) return t;
        return nullptr;
    }
    static std::string TextOf(Engine::Ui::Text* t) { return t ? t->text : "<none>"; }
};

TEST_F(TankMenuTest, ANewPlayerSeesTankZeroInUseAndTheOthersLocked) {
    auto* c = Open();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->collectedItems().size(), 1u);
    // Indexing is fine here because the assertion above stops the test unless there is exactly one
    // tile.
    TankItem* first = c->collectedItems()[0];
    EXPECT_EQ(first->Id, 0);
    EXPECT_EQ(TextOf(first->currentLevel), "1");
    EXPECT_TRUE(first->isTarget->activeSelf());
    std::vector<std::string> unlocks;
    for (auto* t : c->lockedItems()) unlocks.push_back(TextOf(t->unlockAtText));
    // Comparing whole vectors checks the number of locked tanks, their order and their labels at
    // once.
    EXPECT_EQ(unlocks, (std::vector<std::string>{"LEVEL 15", "LEVEL 45", "LEVEL 75"}));
    EXPECT_EQ(TextOf(c->useText), "Used");
    EXPECT_FALSE(c->useButton->interactable);
}

TEST_F(TankMenuTest, ChoosingAnotherTankAndUsingItSavesTheChoice) {
    UserDataBase::AddNewTank(1);
    auto* c = Open();
    Tap(Owned(c, 1)->gameObject());
    EXPECT_EQ(c->currentTankId(), 1);
    EXPECT_EQ(TextOf(c->useText), "select");
    EXPECT_TRUE(c->useButton->interactable);
    // The mark follows the chosen tile, not the tank in use: it has already moved to tank 1
    // although the use button has not been tapped yet.
    EXPECT_TRUE(Owned(c, 1)->isTarget->activeSelf());
    EXPECT_FALSE(Owned(c, 0)->isTarget->activeSelf());
    Tap(c->useButton->gameObject());
    EXPECT_EQ(TextOf(c->useText), "Used");
    UserDataBase::Unload();  // what the next run reads
    EXPECT_EQ(UserDataBase::GetCurrentTankId(), 1);
}

TEST_F(TankMenuTest, UpgradePaysExperienceAndCoinsAndShowsTheNextPrice) {
    UserDataBase::AddNewTank(1);
    UserDataBase::SetExperienceTankById({1, 1, 120});
    // Adding the difference brings the balance to exactly 600, whatever a new save starts with.
    UserDataBase::AddCoin(600 - UserDataBase::GetCoin());
    UserDataBase::SetChooseTank(1);
    auto* c = Open();
    EXPECT_TRUE(c->upgradeButton->interactable);
    EXPECT_TRUE(c->canUpgradeNotice->activeSelf());
    EXPECT_EQ(TextOf(c->coinText), "500");
    Tap(c->upgradeButton->gameObject());
    const auto* tank = UserDataBase::GetExpTankById(1);
    EXPECT_EQ(tank->Level, 2);
    // The upgrade took 100 of the 120 experience, as it took 500 of the 600 coins.
    EXPECT_EQ(tank->Exp, 20);
    EXPECT_EQ(UserDataBase::GetCoin(), 100);
    EXPECT_EQ(TextOf(Owned(c, 1)->currentLevel), "2");
    // The label has moved on to the price of the next level, far above the 100 coins left.
    EXPECT_EQ(TextOf(c->coinText), "12.35K");
    EXPECT_FALSE(c->upgradeButton->interactable) << "not enough of either now";
    EXPECT_FALSE(c->canUpgradeNotice->activeSelf());
    EXPECT_EQ(TextOf(c->infoView.expInfoView.currentLevel), "Level 2");
    EXPECT_EQ(TextOf(c->infoView.hpInfoView.current), "125.5");
}

TEST_F(TankMenuTest, CoinsWithoutEnoughExperienceDoNotUpgrade) {
    UserDataBase::AddNewTank(1);
    // One point short of the 100 experience this upgrade costs, while the coins added below cover
    // its price of 500. Experience is thus the one thing missing.
    UserDataBase::SetExperienceTankById({1, 1, 99});
    UserDataBase::AddCoin(10000);
    UserDataBase::SetChooseTank(1);
    auto* c = Open();
    EXPECT_FALSE(c->upgradeButton->interactable);
    EXPECT_FALSE(c->canUpgradeNotice->activeSelf());
    EXPECT_FALSE(Owned(c, 1)->canUpgrade->activeSelf());
    // The tap goes to a button that is not interactable, and the stored level must stay as it was.
    Tap(c->upgradeButton->gameObject());
    EXPECT_EQ(UserDataBase::GetExpTankById(1)->Level, 1);
}

TEST_F(TankMenuTest, AtTheMaximumLevelThePriceReadsMaxLevel) {
    UserDataBase::AddNewTank(1);
    // Level 3 is the last one in the fixture's table for tank 1. Experience and coins are
    // plentiful, so the level alone keeps the button off.
    UserDataBase::SetExperienceTankById({1, 3, 5000});
    UserDataBase::AddCoin(100000);
    UserDataBase::SetChooseTank(1);
    auto* c = Open();
    EXPECT_EQ(TextOf(c->coinText), "MAX LEVEL");
    EXPECT_FALSE(c->upgradeButton->interactable);
    EXPECT_TRUE(Owned(c, 1)->maxLevel->activeSelf());
    auto& atk = c->infoView.attackInfoView;
    // With no level to come, the next value repeats the current one, in the colour for no increase
    // and without the increase mark.
    EXPECT_EQ(TextOf(atk.current), TextOf(atk.next));
    EXPECT_EQ(atk.next->color, c->infoView.notIncrease);
    EXPECT_FALSE(atk.isIncrease->activeSelf());
}

TEST_F(TankMenuTest, ALevelAsHighAsTheSaveCanHoldReadsWithoutOverflow) {
    UserDataBase::AddNewTank(1);
    UserDataBase::SetExperienceTankById({1, INT_MAX, INT_MAX});
    UserDataBase::SetChooseTank(1);
    auto* c = Open();
    EXPECT_EQ(TextOf(c->coinText), "MAX LEVEL");
    EXPECT_EQ(TextOf(c->infoView.expInfoView.currentLevel), "Level 2147483647");
    // The next level is INT_MAX + 1, which an int cannot hold, so the sum has to be made in a
    // wider type before it is printed.
    EXPECT_EQ(TextOf(c->infoView.expInfoView.nextLevel), "Level 2147483648");
}

TEST_F(TankMenuTest, CoinsFromElsewhereLightTheMarkOfAnotherTank) {
    UserDataBase::AddNewTank(1);
    // 150 experience is more than the 100 needed, so the mark stays off for want of coins until
    // they arrive below.
    UserDataBase::SetExperienceTankById({1, 1, 150});
    auto* c = Open();
    // Tank 1 is owned but was never put in use, so the menu opens on tank 0 and the mark under
    // test belongs to a tile that is not chosen.
    EXPECT_EQ(c->currentTankId(), 0);
    EXPECT_FALSE(Owned(c, 1)->canUpgrade->activeSelf());
    UserDataBase::AddCoin(1000);  // a chest or a reward, while the tab is open
    Frames(2);
    EXPECT_TRUE(Owned(c, 1)->canUpgrade->activeSelf());
    EXPECT_TRUE(c->canUpgradeNotice->activeSelf());
}

TEST_F(TankMenuTest, ATankNotOwnedOpensItsInformation) {
    auto* c = Open();
    // The second locked tile; the assertion on its id ties it to tank 2, whose unlock level is 45.
    TankItem* locked = c->lockedItems()[1];
    ASSERT_EQ(locked->Id, 2);
    Tap(locked->gameObject());
    Frames(20);
    auto* info = c->tankLockInfoView;
    ASSERT_TRUE(info->isShown());
    EXPECT_EQ(TextOf(info->lvUnlockTxt), "45");
    // The popup shows the power at level 1.
    EXPECT_EQ(TextOf(info->powerInfoView.current), std::to_string(TankPower(2, 1))) << "its power as granted";
    EXPECT_FALSE(TextOf(info->tankName).empty());
    // The popup reuses a tank tile for display, so its click must be off.
    EXPECT_FALSE(info->tankItem->click->interactable);
}

// Power weighs damage a second (two shells a shot for tank 1) against health:
// fixture tank 1 has 63, 78 and 100 at levels 1 to 3, tank 0 85 at level 1
// and 160 at level 10. A tank not in use says how it stands against the one in use.
TEST_F(TankMenuTest, ATankNotInUseSaysHowItStandsAgainstTheTankInUse) {
    EXPECT_EQ(TankPower(1, 1), 63);
    EXPECT_EQ(TankPower(1, 3), 100);
    EXPECT_EQ(TankPower(0, 1), 85);
    // The result is the first level whose power is at least the one asked for: 63 and 78 fall
    // short of 85, 100 at level 3 does not.
    EXPECT_EQ(LevelReaching(1, 85), 3);
    EXPECT_EQ(LevelReaching(1, 101), 0) << "no row of its table reaches it";

    UserDataBase::AddNewTank(1);
    // The three rows cover the three wordings: 63 against 85 is weaker but catches up at level 3,
    // 100 against 85 is stronger, and 63 against 160 can never catch up, so the note names no
    // level.
    const struct {
        int level0, level1;
        const char* note;
    } cases[] = {
        {1, 1, "Weaker than your Vanguard (power 85) until level 3"},
        {1, 3, "Stronger than your Vanguard (power 85)"},
        {10, 1, "Weaker than your Vanguard (power 160)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.note);
        UserDataBase::SetExperienceTankById({0, k.level0, 0});
        UserDataBase::SetExperienceTankById({1, k.level1, 0});
        // Loading the scene again makes each row start from its own levels. Tank 1 is tapped but
        // never put in use, so tank 0 is the chosen one again and the note starts empty.
        auto* c = Open();
        EXPECT_EQ(TextOf(c->powerNote), "") << "nothing to say about the tank in use";
        Tap(Owned(c, 1)->click->gameObject());
        Frames(2);
        EXPECT_EQ(TextOf(c->powerNote), k.note);
        EXPECT_EQ(TextOf(c->infoView.powerInfoView.current), std::to_string(TankPower(1, k.level1)));
    }
}

TEST(TankRulesTest, ShortPriceAndStatFormats) {
    // The unit is picked before rounding: 999999 is below a million, so it is divided by a
    // thousand and 999.999 rounds up to 1000.00K rather than turning into 1.00M.
    struct Case {
        int n;
        const char* text;
    } prices[] = {{950, "950"}, {999, "999"}, {1500, "1.50K"}, {12345, "12.35K"}, {999999, "1000.00K"}, {2500000, "2.50M"}};
    for (auto& p : prices) EXPECT_EQ(ConvertNumberToString(p.n), p.text) << p.n;
    EXPECT_EQ(FormatStat(1.25f), "1.25");
    // Whole values carry no decimal point or trailing zeros, while up to three decimals are kept,
    // as 0.396 shows.
    EXPECT_EQ(FormatStat(300), "300");
    EXPECT_EQ(FormatStat(0.396f), "0.396");
}

}  // namespace
