/*
 * Checks what bosses share, whatever their attack: loading their record, casting by cooldown,
 * poison, immortality, death, reuse, contact damage and staying in view. Each test spawns a boss
 * in a small BossWorld, where the skeleton's timings and the fixture records are known, then steps
 * time to just before and just after a moment of interest. Health, the current animation, live
 * bullets and the reported events show the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/boss/BossBase.h"
#include "tests/gameplay/boss/BossFixture.h"

using namespace Gameplay::PlayCore;
using namespace BossTest;

// No frame is run here, so all of this has to be in place as soon as Spawn activates the boss.
TEST(BossBase, TakesItsRecordAndSkillOnActivation) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Gunner");
    EXPECT_EQ(boss->StatsConfig.bossId, "Gunner");
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 100);
    EXPECT_FLOAT_EQ(boss->CurrentDamage(), 12);
    EXPECT_EQ(boss->SkillConfig().skillName, Collection::EnemySkillType::Destroy);
    // At 100 s the skill stays out of the much shorter tests that use this record.
    EXPECT_FLOAT_EQ(boss->CurrentCooldownSkill(), 100);
    EXPECT_NE(dynamic_cast<Skill6*>(boss->BossSkill()), nullptr);
    ASSERT_NE(boss->effectBulletBase, nullptr);
    EXPECT_EQ(boss->TimeSplit(), 0);
    EXPECT_TRUE(boss->CanBeDamage);
}

TEST(BossBase, CastsItsSkillEveryCooldownThroughTheSkillEvent) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Slower", {0, 3});
    // The cooldown is 2 s. Stopping at 1.9 s and again at 2.1 s brackets the start of the skill
    // animation.
    w.Run(1.9);
    EXPECT_NE(Current(boss), "skill");
    EXPECT_TRUE(w.Live<EnemyFreezeBullet>().empty());
    w.Run(0.2);
    EXPECT_EQ(Current(boss), "skill");
    w.Run(0.3);  // the event comes 0.25 s into the animation
    auto bullets = w.Live<EnemyFreezeBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    ASSERT_TRUE(bullets[0]->BulletStats.has_value());
    EXPECT_FLOAT_EQ(bullets[0]->BulletStats->effectRating, -0.5f);
    EXPECT_FLOAT_EQ(bullets[0]->BulletStats->duration, 3);
    // Fresh object at the spawn marker (it has fallen a little since).
    EXPECT_NEAR(bullets[0]->transform().position().x, 0, 1e-4);
    // The boss stands at y 3 and its marker 1 unit below, so the bullet starts at 2 and can only
    // be lower by now.
    EXPECT_LT(bullets[0]->transform().position().y, 2.01f);
    EXPECT_EQ(Current(boss), "skill");
    w.Run(0.3);
    EXPECT_EQ(Current(boss), "animation");  // back to the base loop when the skill ends
    // This reaches 4.7 s, past the second cooldown and the event that follows it.
    w.Run(2.0);
    EXPECT_EQ(w.Live<EnemyFreezeBullet>().size(), 2u);
}

TEST(BossBase, SkillAnimationWithoutItsEventCastsNothing) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Slower", {}, /*skillEvent=*/false);
    // Long enough for the 2 s cooldown and the whole 0.5 s animation, so a cast tied to either its
    // start or its end would show.
    w.Run(2.6);
    EXPECT_EQ(Current(boss), "animation");
    EXPECT_TRUE(w.Live<EnemyFreezeBullet>().empty());
}

TEST(BossBase, DestroySkillBulletHitsForBaseAttack) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Gunner");
    Skill6 skill;
    // Executed directly, which skips the 100 s cooldown and the animation event.
    skill.Executed(*boss);
    auto bullets = w.Live<EnemyDestroyBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    // The bullet carries the plain 12, not 12 × 1.5 = 18; the rating travels beside it in
    // BulletStats.
    EXPECT_FLOAT_EQ(bullets[0]->damage, 12);
    EXPECT_FLOAT_EQ(bullets[0]->BulletStats->effectRating, 1.5f);
}

TEST(BossBase, PoisonTakesAFractionOfTheHealthLeftAtItsStart) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Guard");  // 1000 health
    boss->EarnDamage(200);
    boss->PoisonEffect(3, 1.5f, 0.05f);  // 40 per tick; 1.5 s waits 1 s
    // The first tick lands inside the call: 1000 - 200 = 800, of which 5% is 40, leaving 760.
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 760);
    boss->EarnDamage(500);  // lower health does not shrink the ticks
    w.Run(1.02);
    // 760 - 500 = 260, less a second tick of 40. A tick taken from the current health would be 13
    // instead.
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 220);
    w.Run(1.0);
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 180);
    // The three ticks are used up, so more time changes nothing.
    w.Run(2.0);
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 180);

    // Under a second between ticks: every tick lands at once. Poisons stack.
    boss->PoisonEffect(2, 0.5f, 0.1f);  // 18 each
    boss->PoisonEffect(1, 0.5f, 0.5f);  // 50% of 144
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 72);
}

TEST(BossBase, ImmortalityIgnoresHitsForWholeSeconds) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Guard");
    Skill5 skill;
    skill.Executed(*boss);  // 2.5 s truncated to 2
    boss->EarnDamage(100);
    // A single tick lands at once, so without the immortality this would take 500.
    boss->PoisonEffect(1, 0, 0.5f);
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 1000);
    w.Run(1.9);
    EXPECT_FALSE(boss->CanBeDamage);
    // At 2.1 s hits count again; had the full 2.5 s been kept, the flag would still be false.
    w.Run(0.2);
    EXPECT_TRUE(boss->CanBeDamage);
    boss->EarnDamage(100);
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 900);
}

TEST(BossBase, DiesOnceAndReportsTheKillThenTheRaidWin) {
    for (bool withPool : {true, false}) {
        SCOPED_TRACE(withPool ? "pool" : "no pool");
        BossWorld w(withPool);
        auto* boss = w.Spawn<RangeBoss>("Gunner");
        auto* obj = boss->gameObject();
        // Without a pool the object is destroyed, so its id is kept to ask about it without
        // touching the pointer.
        const uint64_t id = obj->Id();
        auto* fx = w.world.CreateObject("poisonBoss", obj);
        boss->effects.push_back(fx);
        boss->EarnDamage(60);
        boss->EarnDamage(60);
        boss->EarnDamage(60);  // ignored: already dying
        // Health is not held at zero: 100 - 60 - 60 = -20, and a third hit would have made it -80.
        EXPECT_FLOAT_EQ(boss->CurrentHp(), -20);
        EXPECT_TRUE(boss->IsDying());
        EXPECT_FALSE(boss->CanBeDamage);
        EXPECT_FLOAT_EQ(boss->CurrentDamage(), 0);
        EXPECT_EQ(Current(boss), "die");
        EXPECT_TRUE(boss->effects.empty());
        EXPECT_FALSE(fx->activeSelf());
        // The die animation lasts 0.7 s, and the kill is reported only once it is over: not at
        // 0.66 s, but by 0.76 s.
        w.Run(0.66);
        EXPECT_TRUE(w.reports.empty());
        w.Run(0.1);
        EXPECT_EQ(w.reports, (std::vector<std::string>{"kill:5", "win:5"}));
        w.Run(0.1);
        if (withPool)
            EXPECT_FALSE(obj->activeSelf());
        else
            EXPECT_FALSE(w.world.IsAlive(id));
        EXPECT_EQ(w.reports.size(), 2u);
    }
}

TEST(BossBase, PooledBossComesBackWhole) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Gunner");
    boss->EarnDamage(500);
    w.Run(1.0);
    ASSERT_FALSE(boss->gameObject()->activeSelf());
    // Activation alone has to undo what dying changed: health, damage, the dying state and the
    // closed damage flag.
    boss->gameObject()->SetActive(true);
    EXPECT_FALSE(boss->IsDying());
    EXPECT_TRUE(boss->CanBeDamage);
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 100);
    EXPECT_FLOAT_EQ(boss->CurrentDamage(), 12);
}

TEST(BossBase, ContactHurtsThePlayerOncePerContact) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Guard");
    auto* tank = w.world.CreateObject("tank");
    tank->tag = "Player";
    auto* tankCollider = tank->AddComponent<Engine::BoxCollider2D>();
    auto* hurt = tank->AddComponent<FakeTank>();
    auto* creep = w.world.CreateObject("creep");
    creep->tag = "Enemy";
    auto* creepCollider = creep->AddComponent<Engine::BoxCollider2D>();
    creep->AddComponent<FakeTank>();

    // The trigger is called by hand, so no physics step or overlap is needed. The boss goes by the
    // tag of the object it touches.
    boss->OnTriggerEnter2D(tankCollider);
    boss->OnTriggerEnter2D(creepCollider);
    EXPECT_EQ(hurt->hits, std::vector<float>{30});
    boss->EarnDamage(5000);
    boss->OnTriggerEnter2D(tankCollider);  // a dying boss does no harm
    EXPECT_EQ(hurt->hits.size(), 1u);
}

TEST(BossBase, KeptInsideTheView) {
    BossWorld w;
    auto* camObj = w.world.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Engine::Camera>();
    cam->orthographicSize = 8;
    cam->aspectOverride = 0.5625f;
    auto* boss = w.Spawn<RangeBoss>("Guard", {20, 1});
    w.Run(0.04);
    // Half the view's width is 8 × 0.5625 = 4.5, so x 20 is pulled back to 4.5, while y 1 lies
    // within the 8 units of half height and stays.
    EXPECT_NEAR(boss->transform().position().x, 4.5f, 1e-4);
    EXPECT_FLOAT_EQ(boss->transform().position().y, 1);
}
