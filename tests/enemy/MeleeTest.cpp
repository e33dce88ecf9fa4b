#include "EnemyFixture.h"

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
