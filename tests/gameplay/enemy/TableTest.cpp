/*
 * Checks that the shipped creep table, the enemy and bullet templates and the skeletons agree with
 * one another, and that bad data is refused. Links between them are made by name: a table row's
 * creepId picks the template, the template names its skeleton, and the enemy component names the
 * events it waits for. A misspelt name would otherwise surface only when that creep is used in
 * play. The record tests need no assets and work on rows built in memory.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/SkeletonData.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/core/World.h"
#include "game/collection/CreepConfig.h"
#include "game/gameplay/enemy/CreepHpBar.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/enemy/MeleeEnemy.h"
#include "game/gameplay/enemy/RangeEnemy.h"

using namespace Gameplay::PlayCore;
using Collection::CreepConfig;
using Collection::CreepEnemyCollection;

namespace {
// Points the resource loader at the real assets. Both caches are emptied first, so nothing loaded
// by an earlier test is reused, and the enemy builders are registered before a test loads a
// template that needs them.
class GameAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoots({std::string(TANKFALL_SOURCE_DIR) + "/assets"});
        Engine::Resources::ClearCache();
        Engine::SkeletonData::ClearCache();
        RegisterEnemyTemplates();
    }
    void TearDown() override { Engine::Resources::ClearCache(); }
    Engine::World world;
};
}  // namespace

TEST_F(GameAssets, CreepTableTemplatesAndSkeletonsFitTogether) {
    auto table = Collection::CreepEnemyCollection::Get();
    ASSERT_GE(table.data.size(), 10u);
    std::set<int> paths;
    int melee = 0;
    // Points into the local table, which is not changed during the loop, so the pointer to the
    // last row stays valid.
    const CreepConfig* previous = nullptr;
    for (const auto& c : table.data) {
        SCOPED_TRACE(c.creepId);
        if (previous) {  // listed weakest first
            // Health and attack must rise strictly from row to row, while two neighbours may give
            // the same exp. A new creep therefore has to be inserted at its place in this order,
            // not appended.
            EXPECT_GT(c.baseHp, previous->baseHp);
            EXPECT_GT(c.baseAtk, previous->baseAtk);
            EXPECT_GE(c.exp, previous->exp);
        }
        previous = &c;
        Engine::GameObject* t = Engine::Resources::LoadTemplate(std::string("Prefabs/Enemy/") + c.creepId);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, c.creepId);
        auto* anim = t->GetComponent<Engine::SkeletonAnimation>();
        ASSERT_NE(anim, nullptr);
        auto skeleton = Engine::SkeletonData::Load(anim->skeletonName);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_NE(skeleton->FindAnimation("idle"), nullptr);
        EXPECT_NE(skeleton->FindAnimation("die"), nullptr);
        auto* enemy = t->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        // This looks up an event whose name is held in the enemy's die field, whereas the check
        // above looks for an animation called "die". The skeleton needs both.
        EXPECT_NE(skeleton->FindEvent(enemy->die), nullptr);
        EXPECT_NE(enemy->hpView, nullptr);
        if (auto* range = t->GetComponent<RangeEnemy>()) {
            EXPECT_NE(skeleton->FindAnimation(range->attack), nullptr);
            EXPECT_NE(skeleton->FindEvent(range->shoot), nullptr);
            ASSERT_NE(range->bulletTemplate, nullptr);
            EXPECT_NE(range->bulletTemplate->GetComponent<EnemyNormalBullet>(), nullptr);
            // A ranged creep needs an attack rate and a moving speed above zero; melee rows are
            // not held to this.
            EXPECT_GT(c.atkSpeed, 0);
            EXPECT_GT(c.movingSpeed, 0);
            paths.insert(static_cast<int>(c.idPath));
        } else {
            // A template without a RangeEnemy must carry a MeleeEnemy, so a creep with neither
            // behaviour fails here.
            EXPECT_NE(t->GetComponent<MeleeEnemy>(), nullptr);
            ++melee;
        }
    }
    EXPECT_GE(melee, 2);
    // The ranged creeps together must use each path id, including 0, which builds no path.
    // Changing the idPath of the one row that uses some id would break this.
    EXPECT_EQ(paths, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(GameAssets, BulletTemplatesCarryTheirKinds) {
    struct Case {
        const char* file;
        // Lambdas without captures convert to plain function pointers, which lets each row carry
        // its own component check.
        bool (*is)(Engine::GameObject*);
    };
    const Case cases[] = {
        {"normal", [](Engine::GameObject* g) { return g->GetComponent<EnemyNormalBullet>() != nullptr; }},
        {"slow", [](Engine::GameObject* g) { return g->GetComponent<EnemyFreezeBullet>() != nullptr; }},
        {"freeze", [](Engine::GameObject* g) { return g->GetComponent<EnemyFreezeBullet>() != nullptr; }},
        {"poison", [](Engine::GameObject* g) { return g->GetComponent<EnemyPoisonBullet>() != nullptr; }},
        {"destroy", [](Engine::GameObject* g) { return g->GetComponent<EnemyDestroyBullet>() != nullptr; }},
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        Engine::GameObject* t = Engine::Resources::LoadTemplate(std::string(kEnemyBulletFolder) + c.file);
        ASSERT_NE(t, nullptr) << c.file;
        EXPECT_TRUE(c.is(t)) << c.file;
        EXPECT_GT(t->GetComponent<EnemyBullet>()->speed, 0) << c.file;
        names.insert(t->name);
    }
    // Slow and freeze share one component class, so the checks above cannot tell them apart. Five
    // different names keep their pooled copies from being mixed up.
    EXPECT_EQ(names.size(), 5u);  // distinct pool keys
}

TEST(CreepRecords, LookupIsExactAndBadRowsAreRejected) {
    CreepEnemyCollection table;
    // The first and third rows share an id, and the last number, exp, tells them apart: the lookup
    // must return 1, the first match, and not 3. The second row differs only in case.
    table.data = {{"Creep1", 1, 1, "", 0, 0, 1, Collection::IdPath::P0, 1},
                  {"creep1", 2, 2, "", 0, 0, 1, Collection::IdPath::P0, 2},
                  {"Creep1", 3, 3, "", 0, 0, 1, Collection::IdPath::P0, 3}};
    EXPECT_EQ(table.GetCreepById("Creep1")->exp, 1);
    EXPECT_EQ(table.GetCreepById("creep1")->exp, 2);
    EXPECT_FALSE(table.GetCreepById("Creep").has_value());

    // Fields other than creepId may be left out, as here, and idPath may be written as a name or
    // as a number.
    auto row = nlohmann::json::parse(R"({"creepId": "A", "baseHp": 5, "idPath": "P6"})").get<CreepConfig>();
    EXPECT_EQ(row.idPath, Collection::IdPath::P6);
    EXPECT_EQ(nlohmann::json(3).get<Collection::IdPath>(), Collection::IdPath::P3);
    // The path ids end at 7, so 8 is refused like an unknown name. The last exp is 2^40 + 77: cut
    // down to 32 bits it would become a believable 77, so the range has to be checked before
    // narrowing.
    for (const char* bad : {R"({"creepId": "A", "idPath": 8})", R"({"creepId": "A", "idPath": "Q1"})",
                            R"({"baseHp": 5})", R"({"creepId": "A", "baseHp": "lots"})",
                            // hostile numbers: a negative kill reward, one past every int
                            R"({"creepId": "A", "exp": -1000000000})", R"({"creepId": "A", "exp": 1099511627853})"})
        EXPECT_ANY_THROW(nlohmann::json::parse(bad).get<CreepConfig>()) << bad;
}

TEST_F(GameAssets, MalformedCreepTemplateIsAClearError) {
    // The capture must exist before the build, or the message would be missed. The builder reports
    // the problem through the log and a null result rather than an exception, and the message
    // names the template's path.
    Engine::LogCapture log;
    auto made = BuildCreepTemplate(nlohmann::json::parse(R"({"builder": "Creep", "kind": "flying", "skeleton": "Creep1"})"),
                                   "Prefabs/Enemy/Odd");
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Enemy/Odd is malformed"));
}
