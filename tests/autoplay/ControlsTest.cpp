// The controls the bot taps in the menu wear their ids: a screen that loses a
// mark fails here instead of leaving the bot idle in a long run.
#include <gtest/gtest.h>

#include "game/ui/mainmenu/checkin/DailyCheckinController.h"
#include "game/ui/mainmenu/chest/ChestTimeView.h"
#include "game/ui/mainmenu/home/HomePage.h"
#include "game/ui/mainmenu/offline/OfflineRewardController.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/mainmenu/shop/ShopControls.h"
#include "game/ui/widgets/ControlId.h"
#include "game/userdata/UserDataBase.h"
#include "tests/ui/mainmenu/MenuFixture.h"

namespace {
using ::Ui::Widgets::ControlId;
using ::Ui::Widgets::FindControl;

class ControlsTest : public MenuSceneFixture {
protected:
    void Open() {
        // The frames after the load let the menu build itself before a control is looked up.
        world.LoadScene("MainScene");
        Frames(30);
    }
    void TapControl(const ControlId& id) {
        // A failed assertion leaves only this helper, so the calling test carries on after a
        // missing control. The 40 frames after the tap give a page or popup time to open or close.
        auto* o = FindControl(id);
        ASSERT_NE(o, nullptr) << id.key;
        Tap(o);
        Frames(40);
    }
};

TEST_F(ControlsTest, TheMenuControlsTheBotUsesWearTheirIds) {
    UserData::UserDataBase::SetHighestLevel(30);  // every page open
    Open();
    for (const auto* page : ::Ui::MainMenu::MenuPageList())
        EXPECT_NE(FindControl(::Ui::MainMenu::TabControl(page->name)), nullptr) << page->name;
    namespace CheckIn = ::Ui::CheckIn::Controls;
    namespace Offline = ::Ui::Offline::Controls;
    for (const ControlId& id : {::Ui::Home::Controls::Play, CheckIn::Open, Offline::Open,
                                ::Ui::Chest::Controls::BattleSlot(0), ::Ui::Chest::Controls::BattleSlot(3)})
        EXPECT_NE(FindControl(id), nullptr) << id.key;

    // The calendar's controls are looked up only after this tap, and the calendar must be gone
    // again after Close, so a hidden popup must not count as found.
    TapControl(CheckIn::Open);
    EXPECT_NE(FindControl(CheckIn::Calendar), nullptr);
    for (const ControlId& id : {CheckIn::Day(1), CheckIn::Day(7), CheckIn::Close})
        EXPECT_NE(FindControl(id), nullptr) << id.key;
    TapControl(CheckIn::Close);
    EXPECT_EQ(FindControl(CheckIn::Calendar), nullptr);

    namespace Shop = ::Ui::MainMenu::Shop::Controls;
    TapControl(::Ui::MainMenu::TabControl("Shop"));
    // Checked before the tab is tapped, so that finding the offers afterwards proves the tap
    // switched tabs.
    EXPECT_EQ(FindControl(Shop::Offers(Collection::ShopType::Gold)), nullptr);  // the first tab shows
    TapControl(Shop::Tab(Collection::ShopType::Gold));
    EXPECT_NE(FindControl(Shop::Offers(Collection::ShopType::Gold)), nullptr);
}

TEST_F(ControlsTest, AnIdOutlivesARenameAndGoesWithItsObject) {
    Open();
    auto* a = world.CreateObject("A");
    ::Ui::Widgets::MarkControl(a, {"test.a"});
    // The mark belongs to the object and not to its name, so a rename must not lose it.
    a->name = "Renamed";
    EXPECT_EQ(FindControl({"test.a"}), a);
    a->SetActive(false);
    EXPECT_EQ(FindControl({"test.a"}), nullptr);  // only what a finger can reach
    // Made active again before it is destroyed, so the last lookup comes back null because the
    // object is gone and not because it is inactive.
    a->SetActive(true);
    world.Destroy(a);
    EXPECT_EQ(FindControl({"test.a"}), nullptr);
}
}  // namespace
