// The menu's features by the stage reached, and the new-tank panel, through
// the real menu.
#include "engine/ui/PageView.h"
#include "engine/ui/Selectable.h"
#include "game/collection/TankAssetInfo.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/tutorial/HandleUiMainMenu.h"
#include "tests/ui/tutorial/TutorialFixture.h"

using namespace Ui::Tutorial;
using UserData::TutorialDataBase;
using UserData::UserDataBase;

namespace {

// Opens the real menu scene for a player at a given stage and reads what is locked, shown or in
// use by finding objects by name and tapping them. The stage and the tutorial steps go into the
// static stores before the scene loads, because the menu takes its state from them as it opens.
// One test can open the menu several times, so tanks and steps carry over from one opening to the
// next unless they are set again. Page() and the taps need the menu to be open already.
class MenuUnlockTest : public TutorialTest::Fixture {
protected:
    // Loading the scene again gives a fresh menu for the new stage; the three frames let it start
    // up and lay itself out before anything is read or tapped.
    void OpenMenu(int highest) {
        UserDataBase::SetHighestLevel(highest);
        world.LoadScene("MainScene");
        Frames(3);
    }
    // Counts on Find passing over inactive objects, so a lock that exists but is hidden reads as
    // not active.
    bool Active(const char* name) { return world.Find(name) != nullptr; }
    // The page view is used without a null check, so call this after OpenMenu.
    int Page() { return world.FindObjectOfType<Engine::Ui::PageView>()->currentPage(); }
};

// The stages stand on both sides of each limit: 5 and 6 for the shop, 9 and 10 for the raids. The
// tutorials are ended first because a new player's menu would lead off to the first battle.
TEST_F(MenuUnlockTest, TheShopOpensAfterStageFiveAndTheRaidsAfterStageNine) {
    TutorialsDone();
    const struct {
        int highest;
        bool shopLocked, raidLocked;
    } cases[] = {{1, true, true}, {5, true, true}, {6, false, true}, {9, false, true}, {10, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        OpenMenu(c.highest);
        EXPECT_EQ(Active("LockShop"), c.shopLocked);
        EXPECT_EQ(Active("ShopCover"), c.shopLocked) << "the shop page is covered too";
        EXPECT_EQ(world.Find("TabShop")->GetComponent<Engine::Ui::Toggle>()->interactable, !c.shopLocked);
        EXPECT_EQ(Active("LockDungeon"), c.raidLocked);
        // Comparing with the page before the tap keeps the test free of page numbers. At stage 5
        // the page must stay the same, at stage 6 it must change; the 30 frames give the pages
        // half a second to move.
        const int before = Page();
        Tap(world.Find("TabShop"));
        Frames(30);
        EXPECT_EQ(Page() != before, !c.shopLocked) << "a locked shop tab does not open the shop";
    }
}

TEST_F(MenuUnlockTest, ALockedShopTabSaysWhenItOpensWithTheSlidingNotice) {
    TutorialsDone();
    OpenMenu(3);
    // The tap goes to the lock lying over the tab. It takes three frames, so the notice is still
    // near the start of its slide when it is looked up.
    Tap(world.Find("LockShop"));
    auto* slide = world.Find("Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->FindChild("Info")->GetComponent<Engine::Ui::Text>()->text, "Clear stage 5 to open the shop");
    Seconds(2);
    EXPECT_EQ(world.Find("Slide"), nullptr) << "it slides away";

    // The adverts' notice that no advert is available is the same notice.
    ASSERT_NE(Ads::AdsManager::Instance(), nullptr);
    // Checked before the call so that a menu that did not hand its notice to the adverts fails
    // here with a clear cause.
    ASSERT_TRUE(Ads::AdsManager::Instance()->_popupTextView);
    Ads::AdsManager::Instance()->ShowAdTextNotice();
    Frames(1);
    ASSERT_NE(world.Find("Slide"), nullptr);
    EXPECT_EQ(world.Find("Slide")->FindChild("Info")->GetComponent<Engine::Ui::Text>()->text,
              "ADS is not available!\nPlease try later");
}

// The panel belongs to stages 16, 46 and 76 exactly. By the rows for 17 and 15 the player already
// owns tanks 1 to 3 and the step is still UnlockTank, so there it is the stage alone that keeps
// the panel away.
TEST_F(MenuUnlockTest, TheNewTankPanelOffersTheGrantedTankAndPutsItInUse) {
    const struct {
        int highest;
        int tank;  // -1: no panel
    } cases[] = {{16, 1}, {46, 2}, {76, 3}, {17, -1}, {15, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        // The row before left its new tank in use; going back to tank 0 makes the check after the
        // tap show a real change.
        UserDataBase::SetChooseTank(0);
        if (c.tank > 0) UserDataBase::AddNewTank(c.tank);
        // With the battle track ended, the menu's own step decides what opens.
        TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
        TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::UnlockTank);
        OpenMenu(c.highest);
        if (c.tank < 0) {
            EXPECT_FALSE(Active("NewTank"));
            continue;
        }
        ASSERT_TRUE(Active("NewTank"));
        EXPECT_EQ(HandleUiMainMenu::Instance()->IndexTank(), c.tank);
        EXPECT_EQ(world.Find("NameTank")->GetComponent<Engine::Ui::Text>()->text,
                  Collection::TankAssetCollection::Get().GetTankWithId(c.tank)->tankName);
        Tap(world.Find("NewTankUse"));
        EXPECT_EQ(UserDataBase::GetCurrentTankId(), c.tank) << "one touch puts the new tank in use";
        EXPECT_FALSE(Active("NewTank"));
        EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), UserData::TutorialMainMenuType::None);
        // Both tracks read 0 in the stored text, so the end of the step has been written out and
        // not just kept in memory.
        EXPECT_EQ(Stored(), R"({"dataInGame":0,"dataMainMenu":0})");
    }
}

// The panel weighs the new tank against the tank in use; LATER keeps the tank
// in use and ends the step as USE does.
TEST_F(MenuUnlockTest, TheNewTankPanelSaysHowTheTankStandsAndLaterKeepsTheTankInUse) {
    using ::Ui::TankMenu::TankPower;
    UserDataBase::SetChooseTank(0);
    UserDataBase::AddNewTank(1);
    // A tank in use levelled far enough that the new one starts weaker.
    int level = 1;
    while (TankPower(0, level) <= TankPower(1, 1) && level < 40) ++level;
    ASSERT_GT(TankPower(0, level), TankPower(1, 1));
    UserDataBase::SetExperienceTankById({0, level, 0});
    TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None);
    TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::UnlockTank);
    OpenMenu(16);
    ASSERT_TRUE(Active("NewTank"));
    // Copied, because the panel is closed further down.
    const std::string line = world.Find("PowerLine")->GetComponent<Engine::Ui::Text>()->text;
    // rfind with position 0 tries just the start of the text, so this is a prefix check. The level
    // at which the new tank overtakes is left open.
    EXPECT_EQ(line.rfind("Power " + std::to_string(TankPower(1, 1)) + " (your Vanguard: " +
                             std::to_string(TankPower(0, level)) + ")\nWeaker for now; stronger from level ",
                         0),
              0u)
        << line;
    EXPECT_NE(line.find("Battles level up the tank in use."), std::string::npos) << line;

    Tap(world.Find("NewTankLater"));
    EXPECT_EQ(UserDataBase::GetCurrentTankId(), 0) << "the tank in use stays";
    EXPECT_FALSE(Active("NewTank"));
    EXPECT_EQ(TutorialDataBase::GetTutorialMainMenu(), UserData::TutorialMainMenuType::None);
}

}  // namespace
