/*
 * Builds the small shared widgets on an empty canvas and checks the texts, colours, fills and
 * positions they end up with. The world holds just the input and UI systems, so a test calls a
 * widget directly, or changes the player's coins in the static store, and steps frames where the
 * widget needs them to react. Positions are in canvas units from the centre, with the left edge at
 * -540, while taps are in pixels of a 540 x 960 screen.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/ui/widgets/PriceTag.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/Tooltip.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"

using namespace Engine;
using namespace ::Ui::Widgets;
namespace Palette = ::Ui::Theme::Palette;

namespace {

class WidgetsTest : public Support::DataDirTest {
protected:
    // The screen size comes before the canvas, since the layout and the tooltip's edges depend on
    // it.
    void SetUp() override {
        DataDirTest::SetUp();
        Screen::SetSize(540, 960);
        world.AddOwnedSystem<InputSystem>();
        Engine::Ui::UiSystem::Ensure(world);
        canvas = Engine::Ui::MakeCanvas("Canvas")->gameObject();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // The finger needs a frame of its own between down and up to be seen as a tap; two more let
    // the widget respond.
    void Tap(Vec2 at) {
        Input::FingerDown(0, at);
        Frames();
        Input::FingerUp(0, at);
        Frames(2);
    }
    World world;
    // Belongs to the world; the widgets are made under it.
    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ProgressBarFillsItsShareAndWritesValueOverMax) {
    auto* bar = MakeProgressBar(canvas, {.name = "Exp"});
    // The share is held between 0 and 1 while the label keeps the raw numbers: 15 of 10 fills the
    // bar and still reads "15/10". A maximum of 0 counts as full, so there is no division by zero.
    // One bar takes the cases in turn, so a value must fully replace the one before.
    struct Case {
        int value, max;
        float share;
        const char* label;
    } cases[] = {{0, 10, 0, "0/10"}, {5, 10, 0.5f, "5/10"}, {15, 10, 1, "15/10"}, {-3, 10, 0, "-3/10"},
                 {4, 0, 1, "4/0"}};
    for (auto& c : cases) {
        bar->Set(c.value, c.max);
        EXPECT_FLOAT_EQ(bar->share(), c.share) << c.label;
        EXPECT_FLOAT_EQ(bar->fill->fillAmount, c.share) << c.label;
        EXPECT_EQ(bar->label->text, c.label);
    }
}

// 1500 is shortened to two decimals and a K, while 30 is written out. A tag made without saying
// whether the price can be paid starts in the normal colour.
TEST_F(WidgetsTest, PriceTagShowsACompactPriceRedWhileUnaffordable) {
    auto* tag = MakePriceTag(canvas, {.icon = "icon_gem", .price = 1500});
    EXPECT_EQ(tag->amount->text, "1.50K");
    EXPECT_EQ(tag->amount->color, Palette::Ink);
    tag->Set(30, false);
    EXPECT_EQ(tag->amount->text, "30");
    EXPECT_EQ(tag->amount->color, Palette::Danger);
}

TEST_F(WidgetsTest, NoticeMarkFollowsItsRuleAfterADocumentChange) {
    auto* host = Engine::Ui::MakeRect(canvas, "Host", {}, {200, 200})->gameObject();
    // The rule is a function the mark asks again after the store changes, so the test just changes
    // the coins and steps a frame. A new player has fewer than 100.
    auto* mark = AddNoticeMark(host, [] { return UserData::UserDataBase::GetCoin() >= 100; });
    Frames();
    EXPECT_FALSE(mark->shown());
    EXPECT_EQ(mark->mark(), nullptr);  // nothing is made until it first shows
    UserData::UserDataBase::AddCoin(100);
    Frames();
    EXPECT_TRUE(mark->shown());
    ASSERT_NE(mark->mark(), nullptr);
    EXPECT_TRUE(mark->mark()->activeSelf());
    UserData::UserDataBase::AddCoin(-100);
    Frames();
    // The mark is switched off and kept, so the pointer is still good here.
    EXPECT_FALSE(mark->mark()->activeSelf());
}

TEST_F(WidgetsTest, TooltipStandsAboveItsTargetOrBelowAtTheTopAndATapClosesIt) {
    auto* low = Engine::Ui::MakeRect(canvas, "Low", {100, -400}, {200, 100});
    auto* high = Engine::Ui::MakeRect(canvas, "High", {-480, 900}, {100, 100});
    // Half of this box, 280 by 80, is what the expected positions below add or take away.
    auto* tip = MakeTooltip(canvas, {.box = {560, 160}});
    tip->ShowFor(low, "Freezes every creep for 3 s");
    Frames(30);
    ASSERT_TRUE(tip->isShown());
    EXPECT_EQ(tip->text->text, "Freezes every creep for 3 s");
    // Centred over the target, its bottom `gap` above the target's top.
    EXPECT_FLOAT_EQ(tip->bubble->anchoredPosition.x, 100);
    // Target centre -400, half its height 50, the gap, then half the bubble 80: the bubble's
    // centre is at -270 plus the gap.
    EXPECT_FLOAT_EQ(tip->bubble->anchoredPosition.y, -400 + 50 + tip->gap + 80);

    // Called while the first tip is still open, so the same bubble has to move and change its
    // text.
    tip->ShowFor(high, "Settings");
    Frames(30);
    // No room above: below it; and pushed inside the screen's left edge.
    EXPECT_FLOAT_EQ(tip->bubble->anchoredPosition.y, 900 - 50 - tip->gap - 80);
    // Centred on the target at -480 the bubble would reach to -760. Its left edge is held at -540,
    // which puts its centre at -260.
    EXPECT_FLOAT_EQ(tip->bubble->anchoredPosition.x, -540 + 280);

    // Near the right edge of the screen, clear of the bubble, which ends left of there: any tap
    // closes the tip.
    Tap({500, 900});
    Frames(30);
    EXPECT_FALSE(tip->isShown());
}

}  // namespace
