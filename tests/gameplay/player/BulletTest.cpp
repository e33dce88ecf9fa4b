/*
 * Checks the tank's projectiles from firing to the last trace of their effect. A shot hurts an
 * enemy it touches; a skill shot also leaves an area, and the area slows, freezes or poisons
 * creeps inside it and has a visual attached to them. Dummy enemies record what they were given,
 * so the tests compare numbers instead of watching behaviour. Skill shots must receive the hero
 * and the skill's stats through SetData before they hit. Areas are destroyed when their time is
 * up, unless a battle pool exists to take them back.
 */
#include "game/battle/ObjectPoolManager.h"
#include "game/vfx/VfxController.h"
#include "game/gameplay/player/BulletEffect.h"
#include "game/gameplay/player/EffectArea.h"
#include "tests/gameplay/player/Fixture.h"

using namespace Gameplay::PlayCore;
using namespace Gameplay::Skill::PlayerSkill;

class BulletTest : public TankTest {
protected:
    Engine::GameObject* Fire(const std::string& templ, Engine::Vec2 at, float damage) {
        Engine::GameObject* t = Engine::Resources::LoadTemplate("Prefabs/Tank/Bullet/" + templ);
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot be
        // used in a function that returns a pointer.
        EXPECT_NE(t, nullptr);
        Engine::GameObject* b = world.Instantiate(*t, at);
        b->GetComponent<BulletEffect>()->Damage = damage;
        return b;
    }
    /// A status-visual pool holding the six visuals.
    VFX::VfxController* MakeVfx() {
        Engine::GameObject* o = world.CreateObject("VfxController");
        // The object stays inactive while the list is filled, so the controller first becomes
        // active with all six visuals in place.
        o->SetActive(false);
        auto* vfx = o->AddComponent<VFX::VfxController>();
        for (const char* key : {"freezeCreep", "slowCreep", "poisonCreep", "freezeBoss", "slowBoss", "poisonBoss"})
            vfx->effects.push_back(Engine::Resources::LoadTemplate(std::string("Prefabs/Tank/Status/") + key));
        o->SetActive(true);
        return vfx;
    }
    /// The visual `key` attached to `enemy`, or null.
    static Engine::GameObject* VisualOn(Engine::GameObject* enemy, const std::string& key) {
        // An attached visual is a child of the enemy and carries its key as its name. Inactive
        // children are skipped, so one that has been switched off counts as gone.
        for (auto& c : enemy->children())
            if (c->name == key && c->activeSelf()) return c.get();
        return nullptr;
    }
};

TEST_F(BulletTest, NormalBulletLeavingTheScreenIsDestroyed) {
    Fire("Normal", {0, 7}, 10);
    Step(1);
    // Counting once before the wait proves the bullet existed, so the later zero means it was
    // removed and not that it was never created.
    EXPECT_EQ(CountObjects("NormalBullet"), 1);
    StepSeconds(0.5);
    EXPECT_EQ(CountObjects("NormalBullet"), 0);
}

TEST_F(BulletTest, LaserHurtsEveryCreepOnItsWayNormalOnlyTheFirst) {
    struct Case {
        const char* templ;
        int hurt;
    };
    for (Case c : {Case{"Laser", 3}, Case{"Normal", 1}}) {
        SCOPED_TRACE(c.templ);
        // The three stand in one column above the muzzle, so the same flight passes through all of
        // them. The laser must give each the full 25, with no loss along the way.
        DummyEnemy* e[3] = {SpawnDummy({0, -2}), SpawnDummy({0, 0}), SpawnDummy({0, 2})};
        Fire(c.templ, {0, -4}, 25);
        StepSeconds(1.0);
        int hurt = 0;
        for (auto* d : e) {
            hurt += d->hits > 0;
            EXPECT_LE(d->hits, 1);  // once per creep
            if (d->hits) {
                EXPECT_FLOAT_EQ(d->damageTaken, 25);
            }
        }
        EXPECT_EQ(hurt, c.hurt);
        EXPECT_EQ(e[0]->hits, 1);  // the nearest one is always hit
        // The dummies are removed and a step is run before the next case, so they cannot stop the
        // next bullet.
        for (auto* d : e) world.Destroy(d->gameObject());
        Step(1);
    }
}

TEST_F(BulletTest, BulletsIgnoreWhatIsNotAnEnemy) {
    DummyEnemy* d = SpawnDummy({0, 0});
    // The dummy keeps its enemy component and loses only the tag, which shows that the tag decides
    // whether a bullet hits.
    d->gameObject()->tag = "DieEnemy";
    Fire("Normal", {0, -2}, 10);
    StepSeconds(0.5);
    EXPECT_EQ(d->hits, 0);
}

TEST_F(BulletTest, SkillProjectilesTakeTheirNumbersFromTheTankAndRow) {
    Collection::HeroConfig hero;
    hero.atk = 50;
    PlayerSkillStats stats;
    stats.dmgRating = 2;
    stats.verticalRange = 5;
    stats.horizonRange = 4;
    stats.effectRating = -0.4f;
    stats.countEffect = 3;
    stats.timeEffect = 1.5f;
    stats.poisonEffectDmg = 0.1f;
    for (const char* t : {"Freeze", "Slow", "Poison"}) {
        SCOPED_TRACE(t);
        Engine::GameObject* b = Fire(t, {0, -4}, 0);
        // ISkill is a separate interface of the concrete bullet, so reaching it from a
        // BulletEffect pointer takes a dynamic_cast. SetData replaces the damage of 0 given to
        // Fire with 50 x 2 = 100.
        dynamic_cast<ISkill*>(b->GetComponent<BulletEffect>())->SetData(hero, stats);
        EXPECT_FLOAT_EQ(b->GetComponent<BulletEffect>()->Damage, 100);
    }
    // The last root is the object created last, here the poison shot, so this pointer refers to
    // poison despite its name.
    auto* slow = world.Roots().back()->GetComponent<PoisonBulletEffect>();
    ASSERT_NE(slow, nullptr);
    // The two ranges differ on purpose: 5 shows that the first field size comes from verticalRange
    // and not from horizonRange, which is 4.
    EXPECT_EQ(slow->fieldSize[0], 5);
    EXPECT_EQ(slow->countEffect, 3);
    EXPECT_FLOAT_EQ(slow->perEffectTime, 1.5f);
    EXPECT_FLOAT_EQ(slow->poisonEffectDamage, 0.1f);
}

TEST_F(BulletTest, FreezeProjectileHurtsLeavesAnAreaAndFreezesForFourSeconds) {
    MakeVfx();
    DummyEnemy* first = SpawnDummy({0, 0});
    Engine::GameObject* b = Fire("Freeze", {0, -3}, 0);
    Collection::HeroConfig hero;
    hero.atk = 50;
    PlayerSkillStats stats;
    stats.dmgRating = 2;
    stats.verticalRange = 4;
    stats.horizonRange = 4;
    b->GetComponent<FreezeBulletEffect>()->SetData(hero, stats);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(first->damageTaken, 100);
    EXPECT_EQ(CountObjects("FreezeBullet"), 0);
    ASSERT_EQ(CountObjects("FreezeArea"), 1);
    // The creep standing in the area is frozen once: -1 for 4 s, with its visual.
    EXPECT_EQ(first->slows, 1);
    EXPECT_FLOAT_EQ(first->lastSlowTime, 4);
    EXPECT_FLOAT_EQ(first->lastSlowEffect, -1);
    EXPECT_NE(VisualOn(first->gameObject(), "freezeCreep"), nullptr);
    // The area is 4 cells wide (a cell is 0.5 units here).
    Engine::GameObject* area = nullptr;
    for (auto& r : world.Roots())
        if (r->name.rfind("FreezeArea", 0) == 0) area = r.get();
    ASSERT_NE(area, nullptr);
    EXPECT_NEAR(area->transform().localScale().x, 2.0f, 1e-3f);
    // A creep walking in later is frozen too.
    DummyEnemy* late = SpawnDummy({5, 0});
    Step(2);
    // Its velocity is cleared so it stays where it is put. The area reaches 1 unit to each side of
    // its centre, so 0.2 is well inside, while the starting point at 5 was well outside.
    late->gameObject()->GetComponent<Engine::Rigidbody2D>()->SetVelocity({0, 0});
    late->gameObject()->transform().SetPosition({0.2f, 0});
    Step(3);
    EXPECT_EQ(late->slows, 1);
    // The visual goes back 4 s after the hit (about 0.3 s in).
    StepSeconds(3.6);
    EXPECT_NE(VisualOn(first->gameObject(), "freezeCreep"), nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(VisualOn(first->gameObject(), "freezeCreep"), nullptr);
}

TEST_F(BulletTest, AreaDurationsAreFixed) {
    MakeVfx();
    // Slow: -0.5 for 6 s whatever the row's timeDuration; poison: 3 ticks of 1.5 s show 4.5 s.
    struct Case {
        const char* templ;
        const char* visual;
        double visualSeconds;
    };
    for (Case c : {Case{"Slow", "slowCreep", 6.0}, Case{"Poison", "poisonCreep", 4.5}}) {
        SCOPED_TRACE(c.templ);
        DummyEnemy* d = SpawnDummy({0, 0});
        Engine::GameObject* b = Fire(c.templ, {0, -2}, 0);
        Collection::HeroConfig hero;
        hero.atk = 10;
        PlayerSkillStats stats;
        stats.dmgRating = 1;
        // Set to a value unlike either expected duration, so a slow that followed the row would
        // last 2 s and fail the check for 6.
        stats.timeDuration = 2;
        stats.verticalRange = 3;
        stats.effectRating = -0.5f;
        stats.countEffect = 3;
        stats.timeEffect = 1.5f;
        stats.poisonEffectDmg = 0.1f;
        dynamic_cast<ISkill*>(b->GetComponent<BulletEffect>())->SetData(hero, stats);
        Step(10);
        ASSERT_EQ(d->hits, 1);
        if (std::string(c.templ) == "Slow") {
            EXPECT_EQ(d->slows, 1);
            EXPECT_FLOAT_EQ(d->lastSlowTime, 6);
            EXPECT_FLOAT_EQ(d->lastSlowEffect, -0.5f);
        } else {
            EXPECT_EQ(d->poisons, 1);
            EXPECT_EQ(d->lastCount, 3);
            EXPECT_FLOAT_EQ(d->lastPer, 1.5f);
            EXPECT_FLOAT_EQ(d->lastPoisonDamage, 0.1f);
        }
        ASSERT_NE(VisualOn(d->gameObject(), c.visual), nullptr);
        // The hit came somewhere within the ten steps, so the full duration counted from here is
        // enough to outlast the visual. Poison is checked after 4.1 s, when it must still show,
        // and after 4.5 s, when it must be gone.
        StepSeconds(c.visualSeconds - 0.4);
        EXPECT_NE(VisualOn(d->gameObject(), c.visual), nullptr);
        StepSeconds(0.4);
        EXPECT_EQ(VisualOn(d->gameObject(), c.visual), nullptr);
        world.Destroy(d->gameObject());
        Step(1);
    }
}

TEST_F(BulletTest, AreaDestroysItselfAfterItsTime) {
    Engine::GameObject* t = Engine::Resources::LoadTemplate("Prefabs/Tank/Area/Slow");
    ASSERT_NE(t, nullptr);
    // The lifetime is read from the template, so retuning the asset does not break the test. The
    // two checks fall 0.1 s before and 0.1 s after it.
    const float life = t->GetComponent<SlowArea>()->timeDestroy;
    world.Instantiate(*t, Engine::Vec2{0, 0});
    StepSeconds(life - 0.1);
    EXPECT_EQ(CountObjects("SlowArea"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(CountObjects("SlowArea"), 0);
}

TEST_F(BulletTest, AreasComeFromTheBattlesPoolAndGoBackToIt) {
    MakeVfx();
    // The pool has to exist before the area is spawned; with it, an expired area is switched off
    // and queued under its template's name instead of being destroyed.
    auto* pool = world.CreateObject("ObjectPool")->AddComponent<Manager::ObjectPoolManager>();
    Engine::GameObject* t = Engine::Resources::LoadTemplate("Prefabs/Tank/Area/Freeze");
    ASSERT_NE(t, nullptr);
    const float life = t->GetComponent<FreezeArea>()->timeDestroy;
    DummyEnemy* d = SpawnDummy({0, 0});
    Engine::GameObject* first = SpawnArea(t, "", {0, 0}, 4, 4);
    ASSERT_NE(first, nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(d->slows, 1);
    EXPECT_EQ(first->GetComponent<FreezeArea>()->affected(), 1);
    StepSeconds(life);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(pool->QueueSize(t->name), 1u);
    // The next hit takes the same copy, placed and counting afresh; it freezes again.
    Engine::GameObject* second = SpawnArea(t, "", {0, 0}, 4, 4);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeSelf());
    // Read before the world steps, so the area has had no chance to touch the dummy again: the
    // zero proves that reuse cleared the old count. Without that, a creep already listed might not
    // be frozen a second time.
    EXPECT_EQ(second->GetComponent<FreezeArea>()->affected(), 0);
    StepSeconds(0.2);
    EXPECT_EQ(d->slows, 2);
}
