#include "engine/io/Log.h"
#include "game/gameplay/player/BulletEffect.h"
#include "tests/gameplay/player/Fixture.h"

using namespace Gameplay::PlayCore;
using Collection::PlayerSkillType;

class TouchTest : public TankTest {
protected:
    /// Drags the first finger to the world point for `frames` frames (a tiny
    /// jitter keeps the touch in the moving phase).
    void Drag(Engine::Vec2 to, int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::Input::FingerMove(0, Screen(to) + Engine::Vec2{(i % 2) ? 1.0f : 0.0f, 0});
            Step(1);
        }
    }
    float BodyAngle() const { return tankObj->FindChild("body")->transform().localRotation(); }
};

TEST_F(TouchTest, DragMovesTowardTheFingerFiresAndLiftReleasesSlotZero) {
    Equip(1, 2, 3);
    PlayerController* p = SpawnTank(0);
    Engine::LogCapture log;
    Engine::Input::FingerDown(0, Screen({0, -2}));
    Step(1);
    Drag({3, -2}, 10);
    const float x10 = tankObj->transform().position().x;
    EXPECT_GT(x10, 0.5f);
    EXPECT_LT(x10, 3.0f);  // eases, does not jump
    EXPECT_FLOAT_EQ(tankObj->transform().position().y, -6);
    EXPECT_GT(BodyAngle(), 270);  // turning right, on the short way round
    // Moving right turns the body to 270 degrees within half a second.
    Drag({3, -2}, 15);
    EXPECT_NEAR(BodyAngle(), 270, 1.0f);
    Drag({3, -2}, 25);
    EXPECT_NEAR(tankObj->transform().position().x, 3, 0.05f);
    EXPECT_GT(CountObjects("NormalBullet"), 0);
    EXPECT_GT(p->currentMana, 0);

    // Dragging past the edge stops at the bound.
    Drag({6, -2}, 60);
    EXPECT_NEAR(tankObj->transform().position().x, p->maxX, 1e-4f);

    p->EarnMana(100);
    Engine::Input::FingerUp(0, Screen({6, -2}));
    Step(1);
    EXPECT_EQ(p->skillsReleased(), 1);
    EXPECT_TRUE(log.Contains("tank releases skill Freeze"));
    EXPECT_EQ(p->currentMana, 100 - 40);
    EXPECT_EQ(p->playerSkillType[2].playerSkillType, PlayerSkillType::Freeze);
    // The freeze projectile is on its way.
    EXPECT_EQ(CountObjects("FreezeBullet"), 1);
    // With no finger the body turns back to rest.
    StepSeconds(0.6);
    EXPECT_NEAR(BodyAngle(), 0, 1.0f);
}

TEST_F(TouchTest, HeldStillFingerKeepsPullingTheTankUnderIt) {
    SpawnTank(0);
    Engine::Input::FingerDown(0, Screen({0, -2}));
    Step(1);
    Engine::Input::FingerMove(0, Screen({3, -2}));  // one move, then the finger rests
    Step(1);
    const float afterMove = tankObj->transform().position().x;
    EXPECT_LT(afterMove, 1.0f);
    StepSeconds(3);
    EXPECT_NEAR(tankObj->transform().position().x, 3, 0.05f);
}

TEST_F(TouchTest, FingerOverUiNeitherMovesNorReleases) {
    PlayerController* p = SpawnTank(0);
    p->EarnMana(100);
    Engine::Input::SetPointerOverUiQuery([](Engine::Vec2) { return true; });
    Engine::Input::FingerDown(0, Screen({3, -2}));
    Step(1);
    Drag({3, -2}, 20);
    Engine::Input::FingerUp(0, Screen({3, -2}));
    Step(1);
    EXPECT_FLOAT_EQ(tankObj->transform().position().x, 0);
    EXPECT_EQ(p->skillsReleased(), 0);
    EXPECT_EQ(p->currentMana, 100);
    EXPECT_EQ(p->bulletsFired(), 0);
}
