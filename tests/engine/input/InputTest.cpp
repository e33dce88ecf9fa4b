/*
 * Feeds finger and back-key events into the static Input and checks the state it shows frame by
 * frame. Events wait until Frame() applies them, and a finger shows one begin or end per frame, so
 * its later events are held for later frames. Input is shared by the whole process, which is why
 * the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace Engine;

namespace {

/// Input without a world: each Frame() is what the input system does at the
/// start of a frame.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Frame() { Input::ProcessFrame(); }
    // value() throws when the finger has no touch, so a missing finger fails the test.
    static TouchPhase PhaseOf(int finger) { return Input::FindTouch(finger).value().phase; }
};

TEST_F(InputTest, AFingerLiftedInTheFrameItTouchedBeginsThenEndsInTheNext) {
    Input::FingerDown(0, {10, 20});
    Input::FingerUp(0, {14, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 20}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{14, 20}));
    // The delta is measured from the previous frame's position: 14 - 10 = 4 in x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{4, 0}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoTapsOfOneFingerInOneFrameAreTwoTapsInOrder) {
    Input::FingerDown(0, {10, 10});
    Input::FingerUp(0, {10, 10});
    Input::FingerDown(0, {50, 50});
    Input::FingerUp(0, {50, 50});
    const TouchPhase want[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    const Vec2 at[] = {{10, 10}, {10, 10}, {50, 50}, {50, 50}};
    // Four events of one finger need four frames. If they were merged, the first tap would be
    // lost.
    for (int i = 0; i < 4; ++i) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
        EXPECT_EQ(PhaseOf(0), want[i]) << "frame " << i;
        EXPECT_EQ(Input::GetTouch(0).position, at[i]) << "frame " << i;
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepTheirOwnPhasesAndPositions) {
    Input::FingerDown(0, {10, 10});
    Frame();
    Input::FingerDown(1, {100, 100});
    Input::FingerMove(0, {20, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // in the order they touched
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(0)->deltaPosition, (Vec2{10, 0}));
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);

    Input::FingerUp(0, {20, 10});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(1)->position, (Vec2{100, 100}));
    // An ended touch is listed for one frame and then dropped, so finger 1 slides from index 1 to
    // index 0. Only fingerId identifies a finger across frames.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::FindTouch(0).has_value());
    // A move or lift of a finger that is not down changes nothing.
    Input::FingerMove(7, {1, 1});
    Input::FingerUp(7, {1, 1});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TheBackKeyCountsForOneFrame) {
    Input::PressBackKey();
    EXPECT_FALSE(Input::backKeyDown());  // queued until the frame starts
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
}

}  // namespace
