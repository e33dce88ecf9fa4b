/*
 * Enemy bullets are taken from the pool above a target and stepped until they hit or leave the
 * view. The EnemyWorld fixture provides the pool, and its Target records each hurt, slow and
 * poison, so a bullet's effect is read from those lists. The tests also follow each bullet back to
 * the pool, checking the queue and that the same object is handed out again.
 */
#include "EnemyFixture.h"

#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/MeleeEnemy.h"

using namespace Gameplay::PlayCore;
using EnemyTest::EnemyWorld;
using EnemyTest::Target;

namespace {
// Joins the bullet folder and the short name. The template's own name, not this short one, is the
// key for the pool's queue.
Engine::GameObject* BulletTemplate(const std::string& name) {
    return Engine::Resources::LoadTemplate(std::string(kEnemyBulletFolder) + name);
}
}  // namespace

TEST_F(EnemyWorld, PlainBulletHurtsAndIsBackInThePoolTheSameStep) {
    auto* target = Wall("Tank", "Player", {0, -2}, {2, 1})->AddComponent<Target>();
    Engine::GameObject* templ = BulletTemplate("normal");
    ASSERT_NE(templ, nullptr);
    auto* g = pool->GetObjectFromPool(templ, {0, 0});
    g->GetComponent<EnemyBullet>()->damage = 12;
    // Stops on the step that records the hit. No step follows before the checks, so the bullet
    // must have gone back within that one.
    for (int i = 0; i < 60 && target->hurts.empty(); ++i) world->Step(0.02);
    EXPECT_EQ(target->hurts, std::vector<float>{12});
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(pool->QueueSize(templ->name), 1u);
    EXPECT_EQ(pool->GetObjectFromPool(templ, {0, 0}), g);
}

TEST_F(EnemyWorld, SkillBulletsActOnTheTankAndGoBackToThePool) {
    // One row per bullet kind: the stats given to it and what the target should then have
    // recorded. An empty list means that effect must not occur, so the first three kinds do no
    // direct damage.
    struct Case {
        const char* name;
        EnemyBulletStats stats;
        float damage;
        std::vector<float> hurts;
        std::vector<Target::Slow> slows;
        std::vector<Target::Poison> poisons;
    };
    // The three stats are strength, time and count. Poison's {0.05, 1, 4} arrives as 4 ticks, 1 s
    // apart, at 0.05, while "destroy" uses the first as a factor: 50 x 1.5 = 75.
    const std::vector<Case> cases = {
        {"freeze", {-1, 3, 0}, 10, {}, {{3, -1}}, {}},
        {"slow", {-0.5f, 2, 0}, 10, {}, {{2, -0.5f}}, {}},
        {"poison", {0.05f, 1, 4}, 10, {}, {}, {{4, 1, 0.05f}}},
        {"destroy", {1.5f, 0, 0}, 50, {75}, {}, {}},
    };
    auto* target = Wall("Tank", "Player", {0, -2}, {2, 1})->AddComponent<Target>();
    for (const auto& c : cases) {
        // One target serves all the cases, so its records are emptied before each bullet.
        target->hurts.clear();
        target->slows.clear();
        target->poisons.clear();
        Engine::GameObject* templ = BulletTemplate(c.name);
        ASSERT_NE(templ, nullptr) << c.name;
        auto* g = pool->GetObjectFromPool(templ, Engine::Vec2{0, 0});
        auto* bullet = g->GetComponent<EnemyBullet>();
        bullet->SetStats(c.stats);
        bullet->damage = c.damage;
        for (int i = 0; i < 60 && g->activeSelf(); ++i) world->Step(0.02);
        EXPECT_FALSE(g->activeSelf()) << c.name;
        EXPECT_EQ(pool->QueueSize(templ->name), 1u) << c.name;
        EXPECT_EQ(pool->GetObjectFromPool(templ, Engine::Vec2{5, 5}), g) << c.name;  // used again
        // The bullet taken out to prove reuse is given back at once, so it is not left flying
        // during the next case.
        pool->ReturnObjectToPool(g);
        EXPECT_EQ(target->hurts, c.hurts) << c.name;
        ASSERT_EQ(target->slows.size(), c.slows.size()) << c.name;
        for (size_t i = 0; i < c.slows.size(); ++i) {
            EXPECT_FLOAT_EQ(target->slows[i].time, c.slows[i].time);
            EXPECT_FLOAT_EQ(target->slows[i].effect, c.slows[i].effect);
        }
        ASSERT_EQ(target->poisons.size(), c.poisons.size()) << c.name;
        for (size_t i = 0; i < c.poisons.size(); ++i) {
            EXPECT_EQ(target->poisons[i].count, c.poisons[i].count);
            EXPECT_FLOAT_EQ(target->poisons[i].interval, c.poisons[i].interval);
            EXPECT_FLOAT_EQ(target->poisons[i].rating, c.poisons[i].rating);
        }
    }
}

TEST_F(EnemyWorld, BulletPassesOverCreepsAndLeavesTheViewIntoThePool) {
    auto* creep = Spawn("TestMelee", {0, 0})->GetComponent<MeleeEnemy>();
    // Without gravity the creep stays at the origin, in the bullet's way.
    creep->Rb->SetGravityScale(0);
    // Waits past the half second in which a new creep's collider is a trigger, so the bullet meets
    // it solid.
    Run(0.6);
    Engine::GameObject* templ = BulletTemplate("normal");
    auto* g = pool->GetObjectFromPool(templ, {0, 1.5f});
    Run(1);  // through the creep
    EXPECT_TRUE(g->activeSelf());
    EXPECT_LT(g->transform().position().y, -1);
    EXPECT_FLOAT_EQ(creep->currentHp(), 20);
    Run(2);  // below the view's bottom at -8
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(pool->QueueSize(templ->name), 1u);
}
