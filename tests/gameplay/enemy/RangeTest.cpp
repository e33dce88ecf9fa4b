#include "EnemyFixture.h"

#include <set>

#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/RangeEnemy.h"
#include "game/gameplay/enemy/RangePaths.h"

using namespace Gameplay::PlayCore;
using EnemyTest::EnemyWorld;

namespace {
std::set<Engine::GameObject*> ActiveBullets(Engine::World& world, std::set<Engine::GameObject*>& seen) {
    std::set<Engine::GameObject*> now;
    for (auto* b : world.FindGameObjectsWithTag("EnemyBullet"))
        if (b->activeInHierarchy() && b->GetComponent<EnemyBullet>()) {
            now.insert(b);
            seen.insert(b);
        }
    return now;
}
}  // namespace

TEST_F(EnemyWorld, RangedCreepDescendsFollowsItsPathAndShootsOnTheEvent) {
    auto* g = Spawn("TestRange", {0, 7});
    auto* creep = g->GetComponent<RangeEnemy>();
    // Cells of 0.5, B = -8: the descent ends at -8 + 4 x 0.5 + 1; the path runs at -8 + 2 + 1.5.
    EXPECT_FLOAT_EQ(creep->height(), -5);
    ASSERT_NE(dynamic_cast<PathHorizontal*>(creep->path()), nullptr);

    std::set<Engine::GameObject*> seen;
    Run(1.2);  // the first attack starts at 1 s; its shot leaves at the event 0.25 s in
    EXPECT_EQ(creep->shots(), 0);
    EXPECT_EQ(creep->currentTrack()->animationName, "attack");
    Run(0.1);
    EXPECT_EQ(creep->shots(), 1);
    auto bullets = ActiveBullets(*world, seen);
    ASSERT_EQ(bullets.size(), 1u);
    auto* bullet = (*bullets.begin())->GetComponent<EnemyBullet>();
    EXPECT_FLOAT_EQ(bullet->damage, 15);  // CurrentAtk: baseAtk 5 x 3
    EXPECT_LT(bullet->transform().position().y, g->transform().position().y);

    for (int i = 0; i < 300 && !creep->isFinishFall(); ++i) {
        world->Step(0.02);
        ActiveBullets(*world, seen);
    }
    ASSERT_TRUE(creep->isFinishFall());
    EXPECT_NEAR(g->transform().position().y, -5, 0.01);
    EXPECT_FLOAT_EQ(g->transform().position().x, 0);

    for (int i = 0; i < 400; ++i) {  // 8 s on the path, still shooting
        world->Step(0.02);
        ActiveBullets(*world, seen);
    }
    EXPECT_NEAR(g->transform().position().y, -4.5f, 1e-3);
    EXPECT_LE(std::fabs(g->transform().position().x), 2.5f + 1e-3);
    EXPECT_GE(creep->shots(), 12);
    // Plain bullets that left the view went back to the pool and were fired again.
    EXPECT_LT(seen.size(), static_cast<size_t>(creep->shots()));
}

TEST_F(EnemyWorld, ReusedRangedCreepKeepsItsPathAndResumesIt) {
    auto* g = Spawn("TestRangeZ", {0, 7});
    auto* creep = g->GetComponent<RangeEnemy>();
    auto* path = dynamic_cast<PathZ*>(creep->path());
    ASSERT_NE(path, nullptr);
    Run(6);
    ASSERT_TRUE(creep->isFinishFall());
    auto points = path->points();
    int index = path->currentIndex();
    float height = creep->height();

    creep->EarnDamage(1000);
    Run(1);
    ASSERT_FALSE(g->activeSelf());
    Engine::Random::Seed(99);  // a rebuilt path would come out different
    ASSERT_EQ(Spawn("TestRangeZ", {2, 7}), g);
    EXPECT_EQ(creep->path(), path);
    EXPECT_EQ(path->points(), points);
    EXPECT_EQ(path->currentIndex(), index);
    EXPECT_FALSE(creep->isFinishFall());
    EXPECT_FLOAT_EQ(creep->height(), height);
    Run(6);
    EXPECT_TRUE(creep->isFinishFall());
}

TEST_F(EnemyWorld, AttackLongerThanTheIntervalIsNotRestarted) {
    auto* g = Spawn("TestRange", {0, 7});
    auto* creep = g->GetComponent<RangeEnemy>();
    creep->Animation->timeScale = 0.2f;  // the 0.6 s attack now lasts 3 s; attacks are due every second
    Run(1.1);
    auto first = creep->currentTrack();
    ASSERT_EQ(first->animationName, "attack");
    Run(1.0);
    EXPECT_EQ(creep->currentTrack(), first);
    EXPECT_GT(creep->attackTimer(), 0);
    EXPECT_LE(creep->attackTimer(), 1);
}
