/*
 * Loads the tank, skill and mana tables and the tank art from the source tree's assets folder and
 * checks that they fit together. The table tests go through the collections' own loaders, then
 * compare neighbouring rows, ids with positions, and raw rows with the slot stats made from them.
 * The asset test installs the player templates first, because the sprites it looks up come from a
 * shared registry. Resource roots, the resource cache and the registry are process-wide, so each
 * test sets up the part it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/SkillIdentify.h"
#include "game/collection/SlowSkillConfig.h"
#include "game/collection/TankAssetInfo.h"
#include "game/gameplay/player/PlayerSkillStats.h"

using namespace Gameplay::PlayCore;

class TablesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the roots go back to the assets folder
    // alone even after a test that added a second root.
    TablesTest() { Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"}); }
};

// Each tank's level table is walked in pairs of neighbouring rows, so one row out of order shows
// up as a failure next to its tank id.
TEST_F(TablesTest, FourTanksUnlockAtTheirStagesWithRisingLevelTables) {
    auto tanks = Collection::TankAssetCollection::Get();
    ASSERT_EQ(tanks.data.size(), 4u);
    const int unlock[4] = {1, 15, 45, 75};
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        auto t = tanks.GetTankWithId(id);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->levelUnlock, unlock[id]);
        EXPECT_FALSE(t->tankName.empty());
        EXPECT_TRUE(Engine::Resources::Exists("Prefabs/Tank/tank0" + std::to_string(id)));
        auto levels = Collection::HeroDataCollection::ForTank(id);
        ASSERT_GE(levels.data.size(), 30u);
        for (size_t i = 1; i < levels.data.size(); ++i) {
            // Levels must follow one another without a gap, and gold, exp and hp must strictly
            // rise. Attack may stay the same from one level to the next.
            const auto &a = levels.data[i - 1], &b = levels.data[i];
            EXPECT_EQ(b.level, a.level + 1);
            EXPECT_GT(b.gold, a.gold);
            EXPECT_GT(b.exp, a.exp);
            EXPECT_GE(b.atk, a.atk);
            EXPECT_GT(b.hp, a.hp);
            EXPECT_GT(b.atkSpeed, 0);
        }
    }
    // Ids run from 0 to 3, so 4 is the first unknown one. The lookup answers it with an empty
    // optional.
    EXPECT_FALSE(tanks.GetTankWithId(4).has_value());
}

TEST_F(TablesTest, SkillIdentityRowsSitAtTheirIdAndEverySkillHasEightLevels) {
    auto ids = Collection::TankSkillCollection::Get();
    ASSERT_EQ(ids.data.size(), 6u);
    for (int p = 0; p < 6; ++p) {
        // Position, id and the enum's number must agree, so row 2 has id 2 and a skill type whose
        // value is 2. Reordering either the table or the enum breaks this.
        EXPECT_EQ(ids.data[static_cast<size_t>(p)].id, p);
        EXPECT_EQ(static_cast<int>(ids.data[static_cast<size_t>(p)].skillType), p);
    }
    EXPECT_GE(Collection::HeroFreezeSkillCollection::Get().data.size(), 8u);
    EXPECT_GE(Collection::HeroSlowSkillCollection::Get().data.size(), 8u);
    EXPECT_GE(Collection::HeroPoisonSkillCollection::Get().data.size(), 8u);
    EXPECT_GE(Collection::HeroImmortalSkillCollection::Get().data.size(), 8u);
    EXPECT_GE(Collection::HeroHealSkillCollection::Get().data.size(), 8u);
    auto mana = Collection::StaticManaValueCollection::Get();
    ASSERT_FALSE(mana.data.empty());
    EXPECT_GT(mana.data[0].manaMax, 0);
}

TEST_F(TablesTest, RowsBecomeSlotStats) {
    // Each type carries its own numbers; everything else stays 0.
    auto freeze = LoadSkillRow(PlayerSkillType::Freeze, 1);
    auto slow = LoadSkillRow(PlayerSkillType::Slow, 1);
    auto poison = LoadSkillRow(PlayerSkillType::Poison, 1);
    auto immortal = LoadSkillRow(PlayerSkillType::Immortal, 1);
    auto heal = LoadSkillRow(PlayerSkillType::Heal, 1);
    // Stops the test here if a row is missing, since the lines below dereference all five
    // optionals.
    ASSERT_TRUE(freeze && slow && poison && immortal && heal);
    EXPECT_GT(freeze->stats.verticalRange, 0);
    EXPECT_EQ(freeze->stats.effectRating, 0);
    EXPECT_LT(slow->stats.effectRating, 0);  // effectSlow
    EXPECT_EQ(slow->stats.countEffect, 0);
    EXPECT_GT(poison->stats.countEffect, 0);
    EXPECT_GT(poison->stats.timeEffect, 0);
    EXPECT_GT(poison->stats.poisonEffectDmg, 0);
    EXPECT_GT(immortal->stats.timeDuration, 0);
    EXPECT_EQ(immortal->stats.dmgRating, 0);
    EXPECT_EQ(immortal->stats.verticalRange, 0);
    EXPECT_GT(heal->stats.dmgRating, 0);  // effectRating travels in dmgRating
    EXPECT_EQ(heal->stats.timeDuration, 0);
    // Normal is a skill type without a level table, so the result is empty, not a row of zeros.
    EXPECT_FALSE(LoadSkillRow(PlayerSkillType::Normal, 1).has_value());
    // Card levels past the table use its last row instead of reading past it.
    auto table = Collection::HeroFreezeSkillCollection::Get();
    auto last = LoadSkillRow(PlayerSkillType::Freeze, 99);
    ASSERT_TRUE(last.has_value());
    EXPECT_FLOAT_EQ(last->timeCooldown, table.data.back().timeCooldown);
    EXPECT_EQ(table.GetSkillByLevel(3)->level, 3);
    // The table's own lookup wants an exact level. The same 99 that LoadSkillRow turns into the
    // last row finds nothing here.
    EXPECT_FALSE(table.GetSkillByLevel(99).has_value());
}

TEST_F(TablesTest, BrokenTableIsReportedAndIgnored) {
    const auto dir = std::string(TANKFALL_TEST_DIR) + "/fixture";
    // The assets root stays in the list and the fixture folder is added, which makes tank 9
    // findable.
    Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets", dir});
    Engine::LogCapture log;
    // The fixture's tank 9 table misses "hp" in its second row.
    auto t = Collection::HeroDataCollection::ForTank(9);
    // One bad row drops the whole table: the first row is not kept, so callers see either a full
    // table or an empty one.
    EXPECT_TRUE(t.data.empty());
    EXPECT_TRUE(log.Contains("Collection/TankData/9"));
    // Unknown skill types are rejected by name and by number.
    Collection::PlayerSkillType type{};
    EXPECT_THROW(nlohmann::json("Laser").get_to(type), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json(7).get_to(type), nlohmann::json::exception);
    nlohmann::json("Poison").get_to(type);
    EXPECT_EQ(type, Collection::PlayerSkillType::Poison);
}

#include "engine/anim/SkeletonData.h"
#include "engine/render/VectorSprite.h"
#include "game/gameplay/player/PlayerTemplates.h"

TEST_F(TablesTest, TankAssetsAreCompleteAndWellFormed) {
    // Starting from an empty registry means a sprite found below was registered during this test,
    // not left over from an earlier one.
    Engine::SpriteRegistry::Clear();
    // The capture begins before the templates are installed, so errors logged while installing
    // count in the last check too.
    Engine::LogCapture log;
    Gameplay::PlayCore::InstallPlayerTemplates();
    Engine::Resources::ClearCache();
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        const std::string n = "Tank0" + std::to_string(id);
        auto body = Engine::SkeletonData::Load(n + "Body");
        auto turret = Engine::SkeletonData::Load(n + "Turret");
        ASSERT_TRUE(body && turret);
        for (const char* a : {"idle body", "move body", "shoot body"}) EXPECT_NE(body->FindAnimation(a), nullptr) << a;
        for (const char* a : {"idle turret", "shoot turret"}) EXPECT_NE(turret->FindAnimation(a), nullptr) << a;
        EXPECT_NE(body->FindEvent("shoot"), nullptr);
        // The shot event sits inside the shot, and the turret's rest outlasts the fastest shot interval.
        auto shotSource = id == 0 ? Engine::SkeletonData::Load("Tank00Muzzle") : turret;
        // Tank 0 takes its shot event from a separate muzzle skeleton, while the other tanks carry
        // it in the turret's own shoot animation.
        const auto* shot = shotSource->FindAnimation(id == 0 ? "muzzle" : "shoot turret");
        ASSERT_TRUE(shot && !shot->events.empty());
        EXPECT_EQ(shot->events[0].event->name, "shoot");
        EXPECT_LT(shot->events[0].time, shot->duration);
        const auto levels = Collection::HeroDataCollection::ForTank(id);
        float fastest = 1e9f;
        // atkSpeed is compared with an animation's duration, so it is a time between shots and the
        // smallest value is the fastest. The huge start value gives way to the first row.
        for (const auto& r : levels.data) fastest = std::min(fastest, r.atkSpeed);
        EXPECT_GT(turret->FindAnimation("idle turret")->duration, fastest);
        for (auto* s : {body.get(), turret.get()})
            for (const auto& b : s->bones()) {
                // A bone may have no sprite of its own; just the names that are filled in must be
                // registered.
                if (!b.part.sprite.empty()) {
                    EXPECT_TRUE(Engine::SpriteRegistry::Has(b.part.sprite)) << b.part.sprite;
                }
            }
        EXPECT_NE(Engine::Resources::LoadTemplate("Prefabs/Tank/tank0" + std::to_string(id)), nullptr);
        EXPECT_TRUE(Engine::SpriteRegistry::Has("tank/icon" + std::to_string(id)));
    }
    for (const char* t : {"Bullet/Normal", "Bullet/Core", "Bullet/Laser", "Bullet/Freeze", "Bullet/Slow",
                          "Bullet/Poison", "Area/Freeze", "Area/Slow", "Area/Poison", "Status/freezeCreep",
                          "Status/slowCreep", "Status/poisonCreep", "Status/freezeBoss", "Status/slowBoss",
                          "Status/poisonBoss"})
        EXPECT_NE(Engine::Resources::LoadTemplate(std::string("Prefabs/Tank/") + t), nullptr) << t;
    for (const char* s : {"Normal", "Freeze", "Slow", "Poison", "Immortal", "Heal", "PlayerHit", "EnemyHit",
                          "EnemyShot", "EnemySkill"})
        EXPECT_TRUE(Engine::Resources::Exists(std::string("Sound/") + s + ".wav")) << s;
    for (const auto& name : Engine::SpriteRegistry::Names()) {
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test: "tank/icon0" passes and "my/tank/x" does not.
        if (name.rfind("tank/", 0) == 0 || name.rfind("bullet/", 0) == 0 || name.rfind("area/", 0) == 0 ||
            name.rfind("status/", 0) == 0) {
            EXPECT_NE(Engine::SpriteRegistry::Find(name), nullptr) << name;
        }
    }
    // A loader may log an error and still return something usable, so the log must be free of
    // errors as well.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}
