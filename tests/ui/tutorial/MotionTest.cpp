// The tap-here motion, the sliding notice and the back-and-forth mover run on
// real time (also while the battle stands still).
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/tutorial/TutorialMotion.h"
#include "tests/support/DataDirTest.h"

using namespace Ui::Tutorial;
using Engine::Vec2;

namespace {

// Runs the motion components on a bare canvas, without the game installed, while game time stands
// still. A frame is 0.05 s of real time, so 20 frames make a second and positions can be worked
// out from the frame count. Each test fills in a component's fields by hand, steps frames and
// reads the position of the rectangle it moves.
class MotionTest : public Support::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        canvas = Engine::Ui::MakeCanvas("Canvas")->gameObject();
        // With the time scale at 0, a motion that ran on game time would never leave its start and
        // these tests would fail.
        Engine::Time::SetTimeScale(0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.05);
    }
    Engine::Ui::RectTransform* Rect(const char* name) { return Engine::Ui::MakeRect(canvas, name, {0, 0}, {10, 10}); }
    Engine::World world;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(MotionTest, TheTapHintGoesThereAndBackForeverAndRewindsWhenHidden) {
    auto* rect = Rect("Hand");
    // Hidden while the end and duration are filled in, so the motion starts with these values when
    // the object is shown.
    rect->gameObject()->SetActive(false);
    auto* tap = rect->gameObject()->AddComponent<TutorialTapClaim>();
    tap->endPos = {0, 100};
    tap->duration = 1;
    rect->gameObject()->SetActive(true);
    Frames(1);
    Frames(10);  // half way, eased
    // The wide tolerance leaves room for the easing around the halfway point.
    EXPECT_NEAR(rect->anchoredPosition.y, 50, 8);
    Frames(10);
    EXPECT_NEAR(rect->anchoredPosition.y, 100, 1);
    Frames(20);
    EXPECT_NEAR(rect->anchoredPosition.y, 0, 1) << "and back";
    Frames(10);
    EXPECT_GT(rect->anchoredPosition.y, 20) << "and there again";
    // No frame follows, so hiding must itself put the hand back at exactly 0 and drop the tween.
    rect->gameObject()->SetActive(false);
    EXPECT_EQ(rect->anchoredPosition.y, 0) << "rewound to the start";
    EXPECT_EQ(tap->tweener, nullptr);
}

TEST_F(MotionTest, TheNoticeSlidesFromStartToEndThenHidesAndASecondCallSlidesAgain) {
    auto* holder = Rect("Notice");
    // The component sits on its own object because it hides the one it moves.
    auto* view = holder->gameObject()->AddComponent<TutorialPopupTextView>();
    auto* slide = Rect("Slide");
    view->objectToMove = slide->gameObject();
    view->infoTut = Engine::Ui::MakeText(slide->gameObject(), "Info", "", 20, {}, {100, 20});
    view->startPos = 0;
    view->endPos = 200;
    view->timeMoving = 1;
    slide->gameObject()->SetActive(false);
    Frames(1);
    // The Windows line break must come out as a single newline in the label.
    view->Moving("No advert\r\nright now");
    EXPECT_TRUE(slide->gameObject()->activeSelf());
    EXPECT_EQ(view->infoTut->text, "No advert\nright now");
    // 10 frames are 0.5 s of a 1 s slide from 0 to 200, so an even slide stands at 100.
    Frames(10);
    EXPECT_NEAR(slide->anchoredPosition.y, 100, 1);
    Frames(10);
    EXPECT_FALSE(slide->gameObject()->activeSelf());
    // The notice is hidden where it ended; it is not moved back until the next call.
    EXPECT_EQ(slide->anchoredPosition.y, 200);
    view->Moving("again");
    Frames(2);
    EXPECT_TRUE(slide->gameObject()->activeSelf());
}

TEST_F(MotionTest, TheMoverTurnsAtItsBounds) {
    auto* rect = Rect("Mover");
    rect->anchoredPosition = {0, 7};
    auto* mover = rect->gameObject()->AddComponent<MovingUI>();
    mover->rectTransform = rect;
    mover->fromPos = -10;
    mover->toPos = 10;
    // Used as a speed, in units a second: 100 * 0.05 = 5. Three frames take x through 5 and 10 to
    // 15, past the bound of 10.
    mover->duration = 100;  // 5 units a frame
    Frames(1);
    Frames(2);
    EXPECT_GT(rect->anchoredPosition.x, 10) << "past the bound before it turns";
    // A turn sets the speed to 50 in the new direction, whatever it was. The way back is therefore
    // 2.5 units a frame, about 11 frames from 15 to below -10, well within the 40 allowed below.
    EXPECT_EQ(mover->duration, -50);
    for (int i = 0; i < 40 && mover->duration < 0; ++i) Frames(1);
    EXPECT_LT(rect->anchoredPosition.x, -10) << "past the other bound before it turns again";
    EXPECT_EQ(mover->duration, 50) << "back the other way at 50";
    EXPECT_EQ(rect->anchoredPosition.y, 7);
}

}  // namespace
