/*
 * Creeps are spawned from the fixture's pool and put through damage, slows, poison and death, with
 * their state read straight from the Enemy component. Kills arrive through the fixture's event
 * subscription, which records the experience each one gives. Several tests run a creep through its
 * whole cycle, from activation through the death animation to the pool and out again, since
 * anything left over from one life would show up in the next.
 */
#include "EnemyFixture.h"

#include "engine/io/Log.h"
#include "game/gameplay/enemy/CreepHpBar.h"
#include "game/gameplay/enemy/MeleeEnemy.h"
#include "game/gameplay/enemy/RangeEnemy.h"
#include "game/gameplay/player/EnemyLink.h"

using namespace Gameplay::PlayCore;
using EnemyTest::EnemyWorld;

namespace {
// Accepts null and returns null, so a failed spawn is caught by the caller's assertion.
Enemy* EnemyOf(Engine::GameObject* g) { return g ? g->GetComponent<Enemy>() : nullptr; }
}  // namespace

TEST_F(EnemyWorld, ActivationScalesByStageAndPoisonTicksOnUnscaledHealth) {
    Enemy* e = EnemyOf(Spawn("TestRange", {0, 6}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->creepName(), "TestRange");
    EXPECT_FLOAT_EQ(e->currentHp(), 20);  // baseHp 10 x 2
    EXPECT_FLOAT_EQ(e->CurrentAtk, 15);   // baseAtk 5 x 3
    EXPECT_FLOAT_EQ(e->currentSpeed, 2);
    EXPECT_EQ(e->gameObject()->tag, "Enemy");
    EXPECT_FALSE(e->hpView->IsShown());

    // A poison of zero ticks does nothing, not even the immediate first tick that the next call
    // shows.
    e->PoisonEffect(0, 1, 0.1f);
    EXPECT_FLOAT_EQ(e->currentHp(), 20);
    e->PoisonEffect(3, 1, 0.1f);  // 10% of the unscaled 10: 1 per tick, at 0, 1 and 2 s
    // Health is read in the middle of each second, at 0.5, 1.5, 2.5 and 3.5 s, well away from the
    // ticks. The last value repeats because the three ticks are used up.
    const float expected[] = {19, 18, 17, 17};
    EXPECT_FLOAT_EQ(e->currentHp(), 19);
    for (float hp : expected) {
        Run(0.5);
        EXPECT_FLOAT_EQ(e->currentHp(), hp);
        Run(0.5);
    }
    EXPECT_TRUE(e->hpView->IsShown());
    EXPECT_FLOAT_EQ(e->hpView->value(), 17.0f / 20.0f);
    EXPECT_TRUE(kills.empty());
}

TEST_F(EnemyWorld, OverlappingSlowsRestoreAtTheFirstOnesEnd) {
    Enemy* e = EnemyOf(Spawn("TestRange", {0, 6}));
    // The effect is added to a factor of 1: speed 2 x (1 - 0.5) = 1.
    e->SlowDetect(6, -0.5f);
    EXPECT_FLOAT_EQ(e->currentSpeed, 1);
    Run(2);
    // The second slow doesn't stack on the first, which would give 0.5. It runs from 2 s to 8 s.
    e->SlowDetect(6, -0.5f);
    Run(3);  // 5 s
    EXPECT_FLOAT_EQ(e->currentSpeed, 1);
    Run(1.5);  // 6.5 s: the first slow restored full speed although the second runs on
    EXPECT_FLOAT_EQ(e->currentSpeed, 2);
    // An odd value set by hand, since the speed is already back at 2 and the second slow's restore
    // could not be seen otherwise.
    e->currentSpeed = 0.25f;
    Run(2);  // 8.5 s: the second one sets full speed once more
    EXPECT_FLOAT_EQ(e->currentSpeed, 2);
}

TEST_F(EnemyWorld, FreezeStopsARangedCreep) {
    auto* g = Spawn("TestRange", {0, 6});
    // An effect of -1 brings the speed to exactly 0, so the creep hangs at its spawn height until
    // the second is over.
    EnemyOf(g)->SlowDetect(1, -1);
    EXPECT_FLOAT_EQ(EnemyOf(g)->currentSpeed, 0);
    Run(0.8);
    EXPECT_FLOAT_EQ(g->transform().position().y, 6);
    Run(0.5);
    EXPECT_LT(g->transform().position().y, 6);
}

TEST_F(EnemyWorld, OverkillGivesOneDeathAndOneKillThenThePoolTakesItBack) {
    auto* g = Spawn("TestMelee", {0, 6});
    Enemy* e = EnemyOf(g);
    // Leaves 5 of 20 health, so the next hit is the one that kills.
    e->EarnDamage(15);
    e->EarnDamage(100);  // same frame, already dying
    e->EarnDamage(100);
    // One entry proves that the hits on a dying creep are ignored. Its value is the experience
    // from the creep's record.
    EXPECT_EQ(kills, std::vector<int>{7});
    EXPECT_EQ(g->tag, "DieEnemy");
    EXPECT_TRUE(e->isDying());
    EXPECT_FLOAT_EQ(e->hpView->value(), 0);
    EXPECT_FLOAT_EQ(e->CurrentAtk, 0);
    EXPECT_FLOAT_EQ(e->currentSpeed, 0);
    EXPECT_FLOAT_EQ(e->Rb->gravityScale(), 0);
    EXPECT_EQ(e->Animation->GetCurrent(0)->animationName, "die");

    e->SlowDetect(5, 0.5f);  // a dying creep does not start moving again
    EXPECT_FLOAT_EQ(e->currentSpeed, 0);

    Run(1);  // the death animation's end event returns it
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(pool->QueueSize("TestMelee"), 1u);
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(EnemyWorld, KilledWhileSlowedAndPoisonedDropsTicksAndVisualsAtOnce) {
    auto* g = Spawn("TestRange", {0, 6});
    Enemy* e = EnemyOf(g);
    e->SlowDetect(0.2f, -0.5f);
    e->PoisonEffect(3, 0.1f, 0.1f);
    Engine::GameObject* fx = vfx->GetEffect("poisonCreep");
    ASSERT_NE(fx, nullptr);
    fx->SetParent(g, false);
    e->effects.push_back(fx);
    // Books the visual's return for 3 s later. The death below has to bring it back sooner.
    vfx->ReturnEffect(fx, 3);

    e->EarnDamage(100);
    EXPECT_TRUE(e->effects.empty());
    EXPECT_FALSE(fx->activeSelf());
    // Read after the killing hit, so any poison tick that still ran would show as a difference.
    float hp = e->currentHp();
    Run(0.3);  // past the slow's end and two more poison intervals, before the death animation ends
    EXPECT_FLOAT_EQ(e->currentSpeed, 0);
    EXPECT_FLOAT_EQ(e->currentHp(), hp);
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(EnemyWorld, DyingCreepGivesBackOnlyTheVisualsItStillHolds) {
    auto* first = Spawn("TestRange", {-2, 6});
    auto* second = Spawn("TestRange", {2, 6});
    using Gameplay::Skill::PlayerSkill::EnemyLink::AttachVisual;
    AttachVisual(first, false, "poisonCreep", 1);
    ASSERT_EQ(EnemyOf(first)->effects.size(), 1u);
    // Kept to prove that the second creep is given this very object and not another of the same
    // kind.
    Engine::GameObject* fx = EnemyOf(first)->effects.front();
    Run(1.1);  // its time is up: back in the pool, still listed on the first creep
    AttachVisual(second, false, "poisonCreep", 5);
    ASSERT_EQ(EnemyOf(second)->effects.front(), fx);  // the same pooled visual, now on the second

    // The first creep's list still names the visual, though it now hangs on the second. Giving
    // back everything listed would take it from a living creep.
    EnemyOf(first)->EarnDamage(100);
    EXPECT_TRUE(EnemyOf(first)->effects.empty());
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->parent(), second);
    Run(1);  // the first creep goes back to the pool; the second keeps its visual
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->parent(), second);
    EnemyOf(second)->EarnDamage(100);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(EnemyWorld, ReactivatedCreepStartsClean) {
    auto* g = Spawn("TestRange", {0, 6});
    Enemy* e = EnemyOf(g);
    // Ten seconds outlast the creep's death and return, so its end is still pending when the creep
    // is killed.
    e->SlowDetect(10, -0.5f);
    e->EarnDamage(100);
    Run(1);
    ASSERT_FALSE(g->activeSelf());

    auto* again = Spawn("TestRange", {1, 5});
    // Getting the same object back is what gives the checks below their meaning: a new one would
    // be clean anyway.
    EXPECT_EQ(again, g);
    EXPECT_FLOAT_EQ(e->currentHp(), 20);
    EXPECT_FLOAT_EQ(e->CurrentAtk, 15);
    EXPECT_FLOAT_EQ(e->currentSpeed, 2);
    EXPECT_EQ(g->tag, "Enemy");
    EXPECT_FALSE(e->isDying());
    EXPECT_TRUE(e->effects.empty());
    EXPECT_FALSE(e->hpView->IsShown());
    EXPECT_FLOAT_EQ(e->hpView->value(), 1);
    EXPECT_EQ(e->Animation->GetCurrent(0)->animationName, "idle");
}

TEST_F(EnemyWorld, ColliderIsATriggerForTheFirstHalfSecond) {
    Enemy* e = EnemyOf(Spawn("TestMelee", {0, 6}));
    EXPECT_TRUE(e->BoxCollider->isTrigger());
    // Samples at 0.4 s and 0.6 s bracket the change at half a second without depending on the
    // exact step.
    Run(0.4);
    EXPECT_TRUE(e->BoxCollider->isTrigger());
    Run(0.2);
    EXPECT_FALSE(e->BoxCollider->isTrigger());
}

TEST_F(EnemyWorld, CreepWithoutARecordLogsAndCountsAsKilled) {
    // Capturing starts before the spawn, because the record is looked up as the creep is
    // activated.
    Engine::LogCapture log;
    auto* g = Spawn("NoRecord", {0, 6});
    EXPECT_NE(log.Text().find("'NoRecord' has no record"), std::string::npos);
    // The kill is still reported, with 0 experience, so whoever counts kills is not left waiting
    // for this creep.
    EXPECT_EQ(kills, std::vector<int>{0});
    EXPECT_EQ(g->tag, "DieEnemy");
}
