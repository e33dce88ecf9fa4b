/*
 * Checks what each of the four tank models shoots: bullet names, offsets, damage, and the mana and
 * sound that come with them, then when a shot is let go or held back. The fixture spawns a tank,
 * the test swaps in its own hero row, presses a finger and steps the world; bullets are then read
 * back from the world's root objects. The hero row has to go in before the press, since its attack
 * speed sets the gap between shots.
 */
#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "game/gameplay/player/BulletEffect.h"
#include "tests/gameplay/player/Fixture.h"

using namespace Gameplay::PlayCore;
using Gameplay::Skill::PlayerSkill::BulletEffect;

namespace {

struct Shot {
    std::string name;
    float x = 0;
    float damage = 0;
};

Collection::HeroConfig HeroRow(int atk, float atkSpeed) {
    Collection::HeroConfig c;
    c.level = 1;
    c.atk = atk;
    c.hp = 500;
    c.atkSpeed = atkSpeed;
    return c;
}

}  // namespace

class ShotTest : public TankTest {
protected:
    /// Bullets in the world, sorted by x, with x relative to the tank's bullet origin.
    std::vector<Shot> Bullets(PlayerController* p) const {
        // Looks at root objects only and skips those already marked destroyed. Subtracting the
        // muzzle point's x keeps the offsets comparable wherever the tank stands.
        std::vector<Shot> out;
        const float ox = p->initBulletPosition->transform().position().x;
        for (auto& r : world.Roots()) {
            if (r->IsDestroyed()) continue;
            if (auto* b = r->GetComponent<BulletEffect>())
                out.push_back({r->name, r->transform().position().x - ox, b->Damage});
        }
        std::sort(out.begin(), out.end(), [](const Shot& a, const Shot& b) { return a.x < b.x; });
        return out;
    }
    // Presses at x = 0, the column SpawnTank uses by default; Release must use the same finger id,
    // 0.
    void Press() { Engine::Input::FingerDown(0, Screen({0, -2})); }
    void Release() { Engine::Input::FingerUp(0, Screen({0, -2})); }
};

TEST_F(ShotTest, EachModelFiresItsPattern) {
    struct Case {
        int id;
        std::vector<Shot> expected;
    };
    // Each expected list runs from left to right because Bullets() sorts by x. With attack 90,
    // tank 2's side bullets carry 30, a third of the middle one.
    const std::vector<Case> cases = {
        {0, {{"NormalBullet(Clone)", 0, 90}}},
        {1, {{"NormalBullet(Clone)", -0.1f, 90}, {"NormalBullet(Clone)", 0.1f, 90}}},
        {2, {{"NormalBullet(Clone)", -0.3f, 30}, {"SpecialBullet(Clone)", 0, 90}, {"NormalBullet(Clone)", 0.3f, 30}}},
        {3, {{"LaserBullet(Clone)", 0, 90}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PlayerController* p = SpawnTank(c.id);
        // One shot only: a long pause between shots.
        p->OverrideHeroConfig(HeroRow(90, 10));
        Press();
        StepSeconds(0.3);
        auto shots = Bullets(p);
        ASSERT_EQ(shots.size(), c.expected.size());
        int normals = 0;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].name, c.expected[i].name);
            EXPECT_NEAR(shots[i].x, c.expected[i].x, 1e-4f);
            EXPECT_FLOAT_EQ(shots[i].damage, c.expected[i].damage);
            // The laser counts as Normal here, so tank 2 yields 2 of its 3 bullets and tank 3
            // yields 1.
            if (c.expected[i].name != "SpecialBullet(Clone)") ++normals;
        }
        // Mana and the shot sound come once per bullet of the Normal template.
        EXPECT_EQ(p->currentMana, normals * p->manaConfig().manaPerShot);
        EXPECT_EQ(p->soundPlays("Normal"), normals);
        Release();
        Step(1);
        // Bullets() scans the whole world, so leftovers from this case would be counted in the
        // next one.
        for (auto& r : world.Roots())
            if (r->GetComponent<BulletEffect>()) world.Destroy(r.get());
        world.Destroy(tankObj);
        p->currentMana = 0;
        Step(1);
    }
}

TEST_F(ShotTest, BulletsComeAtTheAnimationEventAndKeepFiringWhileHeld) {
    PlayerController* p = SpawnTank(1);
    p->OverrideHeroConfig(HeroRow(10, 0.3f));
    auto* turret = static_cast<TankModel*>(p)->turret->GetComponent<Engine::SkeletonAnimation>();
    Press();
    Step(1);
    // The shot has started but its event (0.07 s in) has not come yet.
    ASSERT_NE(turret->GetCurrent(0), nullptr);
    EXPECT_EQ(turret->GetCurrent(0)->animationName, "shoot turret");
    EXPECT_EQ(Bullets(p).size(), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(Bullets(p).size(), 2u);
    EXPECT_EQ(turret->GetCurrent(0)->animationName, "idle turret");
    // Held on: a shot every 0.3 s or so (the timer runs in 0.02 s steps).
    StepSeconds(1.1);
    // About 1.22 s after the press, shots begun near 0, 0.3, 0.6 and 0.9 s have fired: four shots
    // of two bullets.
    EXPECT_EQ(p->bulletsFired(), 8);
    Release();
    StepSeconds(1);
    EXPECT_EQ(p->bulletsFired(), 8);
}

TEST_F(ShotTest, InterruptedShotFiresNothing) {
    PlayerController* p = SpawnTank(2);
    p->OverrideHeroConfig(HeroRow(10, 10));
    auto* turret = static_cast<TankModel*>(p)->turret->GetComponent<Engine::SkeletonAnimation>();
    Press();
    Step(1);
    ASSERT_EQ(turret->GetCurrent(0)->animationName, "shoot turret");
    // Replaces the shooting animation one frame in, before its event is reached, so the bullets
    // that event would spawn never appear.
    turret->SetAnimation(0, "idle turret", false);
    Release();
    StepSeconds(0.5);
    EXPECT_EQ(p->bulletsFired(), 0);
    EXPECT_EQ(p->currentMana, 0);
}

TEST_F(ShotTest, MuzzleFlashCarriesTheFirstTanksShot) {
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(HeroRow(10, 10));
    auto* model = static_cast<Tank00*>(p);
    ASSERT_FALSE(model->muzzle->activeSelf());
    Press();
    Step(1);
    EXPECT_TRUE(model->muzzle->activeSelf());
    EXPECT_EQ(model->muzzle->GetComponent<Engine::SkeletonAnimation>()->GetCurrent(0)->animationName, "muzzle");
    StepSeconds(0.1);
    EXPECT_EQ(p->bulletsFired(), 1);
}

TEST_F(ShotTest, NoFireWhileTheGameFlagIsOffOrTheFingerIsOverUi) {
    PlayerController* p = SpawnTank(0);
    p->OverrideHeroConfig(HeroRow(10, 0.3f));
    Manager::GameState::IsRunning = false;
    Press();
    StepSeconds(0.5);
    EXPECT_EQ(p->bulletsFired(), 0);
    Manager::GameState::IsRunning = true;
    Engine::Input::SetPointerOverUiQuery([](Engine::Vec2) { return true; });
    StepSeconds(0.5);
    EXPECT_EQ(p->bulletsFired(), 0);
    Engine::Input::SetPointerOverUiQuery({});
    // The finger has stayed down since the first press, so firing starts without a new one. The
    // wait is shorter than the 0.3 s gap, which leaves room for one shot only.
    StepSeconds(0.2);
    EXPECT_EQ(p->bulletsFired(), 1);
}
