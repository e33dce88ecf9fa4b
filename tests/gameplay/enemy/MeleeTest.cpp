#include "EnemyFixture.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/enemy/MeleeEnemy.h"

using namespace Gameplay::PlayCore;
using EnemyTest::EnemyWorld;
using EnemyTest::Target;

TEST_F(EnemyWorld, MeleeCreepIgnoresTheTankWhileArrivingThenBouncesAndHurts) {
    // The tank's top is 0.9 below the creep: it falls into it during its trigger time,
    // and the contact starts when the collider turns solid.
    auto* tank = Wall("Tank", "Player", {0, -7}, {2, 1});
    auto* target = tank->AddComponent<Target>();
    auto* g = Spawn("TestMelee", {0, -5.2f});
    auto* creep = g->GetComponent<MeleeEnemy>();
    Run(0.46);
    EXPECT_TRUE(target->hurts.empty());
    EXPECT_LT(creep->Rb->velocity().y, 0);

    float bounce = 0;
    for (int i = 0; i < 20 && bounce <= 0; ++i) {
        world->Step(0.02);
        bounce = creep->Rb->velocity().y;
    }
    EXPECT_EQ(target->hurts, std::vector<float>{12});  // baseAtk 4 x 3
    EXPECT_TRUE(bounce == 10 || bounce == 11 || bounce == 12) << bounce;
    EXPECT_EQ(creep->speed(), bounce);
}

TEST_F(EnemyWorld, MeleeCreepBouncesOffTheBoardLineOncePerContact) {
    Wall("Floor", "BoardLine", {0, -8}, {20, 1});
    auto* creep = Spawn("TestMelee", {0, -4})->GetComponent<MeleeEnemy>();
    int bounces = 0;
    float last = 0;
    for (int i = 0; i < 250; ++i) {  // 5 s
        world->Step(0.02);
        float vy = creep->Rb->velocity().y;
        if (vy >= 10 && last < 0) {
            ++bounces;
            EXPECT_TRUE(vy == 10 || vy == 11 || vy == 12) << vy;
        }
        last = vy;
        EXPECT_GT(creep->transform().position().y, -7.6f);  // never sinks into the floor
    }
    EXPECT_GE(bounces, 2);
}

TEST_F(EnemyWorld, SiteLinePushesTowardsTheCentre) {
    Wall("Right", "SiteLine", {3, 0}, {1, 20});
    auto* creep = Spawn("TestMelee", {2, 0})->GetComponent<MeleeEnemy>();
    creep->Rb->SetGravityScale(0);
    Run(0.6);
    creep->Rb->SetVelocity({4, 0});
    Run(0.5);
    EXPECT_LT(creep->Rb->velocity().x, 0);
    EXPECT_LT(creep->transform().position().x, 2.5f);
}

TEST_F(EnemyWorld, FreezeOnMeleeCreeps) {
    auto* rising = Spawn("TestMelee", {-2, 0})->GetComponent<MeleeEnemy>();
    auto* falling = Spawn("TestMelee", {2, 0})->GetComponent<MeleeEnemy>();
    Run(0.6);
    rising->Rb->SetVelocity({1, 5});
    falling->Rb->SetVelocity({0, -3});
    rising->SlowDetect(4, -1);
    falling->SlowDetect(4, -1);

    // The rising one stops but keeps its gravity and drops; the falling one hangs.
    EXPECT_EQ(rising->Rb->velocity(), (Engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(rising->Rb->gravityScale(), 1);
    EXPECT_FLOAT_EQ(falling->Rb->gravityScale(), 0);
    float hangY = falling->transform().position().y;
    Run(2);
    EXPECT_LT(rising->Rb->velocity().y, -5);
    EXPECT_NEAR(falling->transform().position().y, hangY, 1e-4);

    Run(2.1);
    EXPECT_FLOAT_EQ(rising->Rb->gravityScale(), 1);
    EXPECT_FLOAT_EQ(falling->Rb->gravityScale(), 1);
    EXPECT_GT(rising->Rb->velocity().y, 4);  // the saved rising velocity, then one step of gravity
    EXPECT_LT(falling->Rb->velocity().y, -3);
}

TEST_F(EnemyWorld, PartialSlowScalesAMeleeCreepsVelocity) {
    auto* creep = Spawn("TestMelee", {0, 0})->GetComponent<MeleeEnemy>();
    Run(0.6);
    creep->Rb->SetVelocity({2, -4});
    creep->SlowDetect(1, -0.5f);
    EXPECT_EQ(creep->Rb->velocity(), (Engine::Vec2{1, -2}));
    EXPECT_FLOAT_EQ(creep->Rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(creep->currentSpeed, 0.5f);
}

TEST_F(EnemyWorld, CreepKilledAsItBouncesIsHandedOutAgainAtRest) {
    // A creep killed by a shot in the step it lands on the tank: the dying creep must
    // not take the bounce, and the pool must not hand it out again still flying (it
    // would leave the field over the side walls and the stage could never be won).
    Wall("Tank", "Player", {0, -7}, {2, 1})->AddComponent<Target>();
    auto* g = Spawn("TestMelee", {0, -5.2f});
    auto* creep = g->GetComponent<MeleeEnemy>();
    Run(0.5);
    creep->EarnDamage(1000);
    creep->Rb->SetVelocity({0, -6});  // still moving when the contact comes
    Run(0.2);
    EXPECT_LE(creep->Rb->velocity().y, 0.5f);
    Run(1);
    ASSERT_FALSE(g->activeSelf());

    creep->Rb->SetVelocity({-3, 11});  // whatever it had when it went back
    ASSERT_EQ(Spawn("TestMelee", {1, 5}), g);
    EXPECT_EQ(creep->Rb->velocity(), (Engine::Vec2{0, 0}));
    Run(0.5);
    EXPECT_LT(creep->transform().position().y, 5);
}

TEST_F(EnemyWorld, ASlowedCreepBouncesNoHigherAndAFrozenOneIsNotLaunched) {
    // Under a slow's lighter gravity the kick shrinks by the root of the gravity scale, so
    // the bounce's height stays; a frozen creep is weightless and must not fly off for good.
    Wall("Floor", "BoardLine", {0, -8}, {20, 1});
    struct Case {
        const char* name;
        float slowEffect, kick;
    };
    for (const Case& c : std::vector<Case>{{"none", 0, 1}, {"half", -0.5f, std::sqrt(0.5f)}, {"freeze", -1, 0}}) {
        SCOPED_TRACE(c.name);
        auto* creep = Spawn("TestMelee", {0, -4})->GetComponent<MeleeEnemy>();
        Run(0.5);
        if (c.slowEffect != 0) creep->SlowDetect(4, c.slowEffect);
        creep->Rb->SetVelocity({0, -3});  // a frozen one drifts down too (pushed)
        float contactY = 0, apex = -100;
        // The first arc after the contact, within the slow.
        for (int step = 0; step < 150; ++step) {
            world->Step(0.02);
            const float y = creep->transform().position().y;
            if (contactY == 0 && creep->Rb->velocity().y > -0.01f) {  // the floor stopped it
                contactY = y;
                EXPECT_NEAR(creep->Rb->velocity().y, c.kick * creep->speed(), 1e-3f);
            }
            if (contactY == 0) continue;
            apex = std::max(apex, y);
            if (creep->Rb->velocity().y < 0) break;
        }
        ASSERT_NE(contactY, 0);
        EXPECT_LE(apex - contactY, 12 * 12 / (2 * 9.81f) + 0.05f);
        if (c.kick == 0) {
            EXPECT_NEAR(apex, contactY, 0.05f);  // stays where it touched
        }
        creep->EarnDamage(1000);
        Run(1.5);  // back to the pool
    }
}

TEST_F(EnemyWorld, ACreepOutsideTheFieldDropsInAgainFromTheSpawnRow) {
    // The view spans x -4.5..4.5 and y -8..8 and the walls reach 2 beyond it; past the middle
    // of a wall a creep is out. The spawn row is 20 % to 80 % across, 90 % up.
    struct Case {
        Engine::Vec2 at;
        bool out;
        float backX;
    };
    const std::vector<Case> cases = {
        {{16, -5000}, true, 2.7f}, {{-1, 9.5f}, true, -1}, {{-6, 0}, true, -2.7f}, {{-5, 0}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        auto* g = Spawn("TestMelee", {0, 2});
        auto* creep = g->GetComponent<MeleeEnemy>();
        Run(0.6);
        const int before = creep->returns();
        creep->Rb->SetPosition(c.at);
        creep->Rb->SetVelocity({0, c.out ? -100.0f : 0.0f});
        world->Step(0.02);
        world->Step(0.02);
        EXPECT_EQ(creep->returns(), before + (c.out ? 1 : 0));
        if (c.out) {
            EXPECT_NEAR(creep->transform().position().x, c.backX, 1e-3f);
            EXPECT_NEAR(creep->transform().position().y, 6.4f, 0.05f);
            EXPECT_GT(creep->Rb->velocity().y, -1);  // at rest, then falling again
        }
        EXPECT_EQ(g->tag, "Enemy");  // still to be killed; no kill was reported
        EXPECT_TRUE(kills.empty());
        creep->EarnDamage(1000);
        kills.clear();
        Run(1.5);  // back to the pool
    }
}
