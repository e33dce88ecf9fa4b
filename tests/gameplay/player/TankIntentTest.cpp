// One intent a frame from the touches, whoever made them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "game/gameplay/player/TankIntent.h"

using Engine::Input;
using Gameplay::PlayCore::TankIntent;

namespace {
// One row is one frame: the input sent before it and the intent expected after it. The events are
// plain function pointers, so the lambdas cannot capture.
struct Step {
    const char* what;
    void (*events)();
    bool touching, pressed, lifted;
    int fingers;
};

// The rows build on each other, so their order matters. On the lift frame the finger still counts
// as touching, hence two fingers in the last row.
const std::vector<Step> Steps = {
    {"nothing on the screen", [] {}, false, false, false, 0},
    {"a finger comes down: not held yet", [] { Input::FingerDown(7, {100, 200}); }, true, false, false, 1},
    {"kept still: held", [] {}, true, true, false, 1},
    {"dragged: held", [] { Input::FingerMove(7, {140, 200}); }, true, true, false, 1},
    {"a second finger: still the first one's", [] { Input::FingerDown(2, {500, 900}); }, true, true, false, 2},
    {"lifted", [] { Input::FingerUp(7, {140, 200}); }, true, false, true, 2},
};
}  // namespace

TEST(TankIntent, FollowsTheFirstFingerFrameByFrame) {
    Input::Reset();
    for (const auto& s : Steps) {
        SCOPED_TRACE(s.what);
        s.events();
        Input::ProcessFrame();
        const TankIntent in = TankIntent::FromTouches();
        EXPECT_EQ(in.touching, s.touching);
        EXPECT_EQ(in.pressed, s.pressed);
        EXPECT_EQ(in.lifted, s.lifted);
        EXPECT_EQ(in.fingerCount, s.fingers);
        if (s.touching) { EXPECT_FLOAT_EQ(in.finger.x, Input::GetTouch(0).position.x); }
    }
    // Input is shared by the whole process; finger 2 is still down here and would leak into later
    // tests.
    Input::Reset();
}
