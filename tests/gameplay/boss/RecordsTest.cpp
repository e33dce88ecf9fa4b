/*
 * Checks how boss and skill records are read from JSON and looked up by key. A good row is parsed
 * first, then copied and spoiled one field at a time to see that each fault is refused with a
 * message that helps to find it.
 */
#include <gtest/gtest.h>

#include "game/collection/BossConfig.h"
#include "game/collection/EnemySkillConfig.h"

using nlohmann::json;

TEST(BossRecords, EnumsReadAsNumberOrNameAndBadRowsSayWhy) {
    auto row = json::parse(R"({"bossId": "B", "bossType": 0, "baseHp": 10, "baseAtk": 2, "atkSpeed": 1,
                               "skillId": 3, "pathId": "P7", "exp": 4})");
    auto c = row.get<Collection::BossConfig>();
    EXPECT_EQ(c.bossType, Collection::BossType::Melee);
    // Numbers count from 0, so 3 means S4. A 6 would be a seventh skill, and the table below
    // expects it to be refused.
    EXPECT_EQ(c.skillId, Collection::EnemySkillID::S4);
    EXPECT_EQ(c.pathId, Collection::PathId::P7);
    EXPECT_EQ(c.exp, 4);

    struct Bad {
        const char* field;
        json value;
        const char* mentions;
    } bad[] = {{"pathId", "P8", "pathId"}, {"skillId", 6, "skillId"}, {"bossType", "Flying", "bossType"},
               {"baseHp", "lots", "number"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.field);
        // A new copy for each case, so the faults do not add up and the message belongs to this
        // field.
        json r = row;
        r[b.field] = b.value;
        try {
            r.get<Collection::BossConfig>();
            // Reached only if the row was read without an error. It records a failure without
            // throwing, so the catch below does not swallow it.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(b.mentions), std::string::npos) << e.what();
        }
    }
    json missing = row;
    // A missing key is an error; it does not fall back to a default.
    missing.erase("bossId");
    EXPECT_THROW(missing.get<Collection::BossConfig>(), std::exception);

    auto skill = json::parse(R"({"skillId": "S3", "skillName": "Poison", "timeCooldown": 9})")
                     .get<Collection::EnemySkillConfig>();
    EXPECT_EQ(skill.skillName, Collection::EnemySkillType::Poison);
    // The name given back is in lower case, unlike the one read from the row.
    EXPECT_STREQ(Collection::EnemySkillTypeName(skill.skillName), "poison");
    EXPECT_THROW(json::parse(R"({"skillId": "S3", "skillName": "Teleport", "timeCooldown": 9})")
                     .get<Collection::EnemySkillConfig>(),
                 std::exception);
}

TEST(BossRecords, LookupsMatchTheKeyExactly) {
    Collection::BossDataCollection bosses;
    Collection::BossConfig a, b;
    // Two records share one id on purpose; their baseHp of 1 and 2 tells which one the lookup
    // returns.
    a.bossId = b.bossId = "BossB1";
    a.baseHp = 1;
    b.baseHp = 2;
    bosses.data = {a, b};
    ASSERT_TRUE(bosses.GetBossConfigWithId("BossB1"));
    EXPECT_FLOAT_EQ(bosses.GetBossConfigWithId("BossB1")->baseHp, 1);  // the first one
    // Upper and lower case count as different, and a miss gives an empty result that tests as
    // false.
    EXPECT_FALSE(bosses.GetBossConfigWithId("bossb1"));
    Collection::EnemySkillCollection skills;
    Collection::EnemySkillConfig s2;
    s2.skillId = Collection::EnemySkillID::S2;
    skills.data.push_back(s2);
    EXPECT_TRUE(skills.GetBossConfigWithId(Collection::EnemySkillID::S2));
    EXPECT_FALSE(skills.GetBossConfigWithId(Collection::EnemySkillID::S5));
}
