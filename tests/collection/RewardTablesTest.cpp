// The reward, shop and raid tables: their lookups, their record rules and the
// authored values, which must fit the campaign, the tanks, the chests and the bosses.
#include <gtest/gtest.h>

#include <set>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/collection/BossConfig.h"
#include "game/collection/CampaignConfig.h"
#include "game/collection/Catalogue.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/DailyReward.h"
#include "game/collection/DungeonConfig.h"
#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/LevelConfig.h"
#include "game/collection/LevelRewardConfig.h"
#include "game/collection/OfflineRewardConfig.h"
#include "game/collection/ShopTabInfo.h"
#include "game/collection/SkillIdentify.h"
#include "game/collection/SkillUpgradeInfo.h"
#include "game/collection/TankAssetInfo.h"
#include "game/collection/TableList.h"

using Collection::Catalogue;

// Uses small inline tables whose expected rows can be worked out by hand, independent of the
// authored values.
TEST(RewardTables, LookupsFollowTableOrder) {
    auto raids = Catalogue::ParseText<Collection::DungeonCollection>(R"({"data": [
        {"id": 1, "levelUnlock": 6, "bossID": "BossB1", "turnAttackPerDay": 2, "rewardID": 3, "extraTurn": 1, "openTime": 0, "endTime": 23},
        {"id": 2, "levelUnlock": 11, "bossID": "BossB2", "turnAttackPerDay": 2, "rewardID": 3, "extraTurn": 1, "openTime": 8, "endTime": 20},
        {"id": 3, "levelUnlock": 6, "bossID": "BossB3", "turnAttackPerDay": 1, "rewardID": 4, "extraTurn": 0, "openTime": 0, "endTime": 12}]})",
                                                                     "raids");
    ASSERT_EQ(raids.data.size(), 3u);
    EXPECT_EQ(raids.GetDungeonById(2)->bossID, "BossB2");
    // An unknown id gives an empty result, which callers must test before they dereference it.
    EXPECT_FALSE(raids.GetDungeonById(9));
    // Reduces the rows to their ids, so that the comparisons below check order as well as
    // membership.
    auto ids = [](const std::vector<Collection::DungeonConfig>& v) {
        std::vector<int> out;
        for (const auto& r : v) out.push_back(r.id);
        return out;
    };
    // The unlock level is inclusive: at level 6 raids 1 and 3 are open and raid 2, which needs 11,
    // is closed. The rows come in table order, and the expected lists do not depend on the hour of
    // the day, although the rows carry opening hours.
    EXPECT_EQ(ids(raids.GetDungeonOpened(6)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(raids.GetDungeonClosed(6)), (std::vector<int>{2}));
    EXPECT_EQ(ids(raids.GetDungeonOpened(11)), (std::vector<int>{1, 2, 3}));

    // Maps ending at 10 and 20, milestones at 5, 10, 11 and 15.
    auto milestones = Catalogue::ParseText<Collection::LevelRewardCollection>(R"({"data": [
        {"levelReach": 5, "rewardType": 1}, {"levelReach": 10, "rewardType": "Silver"},
        {"levelReach": 11, "rewardType": 0}, {"levelReach": 15, "rewardType": 3}]})",
                                                                              "milestones");
    // The lower bound is excluded and the upper one included: 0 to 10 gives the milestones 5 and
    // 10, and 10 to 20 gives 11 and 15. A milestone on the border of two maps therefore belongs to
    // the first map alone and is not counted twice.
    ASSERT_EQ(milestones.GetRewardBetweenTwoLevel(0, 10).size(), 2u);
    // The row spells the type as "Silver" while its neighbours use numbers; both forms are
    // accepted.
    EXPECT_EQ(milestones.GetRewardBetweenTwoLevel(0, 10)[1].rewardType, ChestType::Silver);
    ASSERT_EQ(milestones.GetRewardBetweenTwoLevel(10, 20).size(), 2u);
    EXPECT_EQ(milestones.GetRewardBetweenTwoLevel(10, 20)[0].levelReach, 11);

    auto shop = Catalogue::ParseText<Collection::ShopCollection>(R"({"data": [
        {"id": 1, "type": "Gold", "valuePrice": 250, "rewardType": "Chest", "idReward": 2, "valueReward": 1},
        {"id": 2, "type": 0, "valuePrice": 0, "rewardType": 1, "valueReward": 500},
        {"id": 3, "type": 1, "valuePrice": 99.9, "timeReset": true, "rewardType": 3, "valueReward": 5}]})",
                                                                 "shop");
    // "Gold" and 1 name the same tab, so rows 1 and 3 are found. Row 3 has no idReward and still
    // loads, so that field is optional.
    ASSERT_EQ(shop.GetShopTabInfosByType(ShopType::Gold).size(), 2u);
    EXPECT_FLOAT_EQ(shop.GetShopTabInfosByType(ShopType::Gold)[1].valuePrice, 99.9f);
    // A tab without offers gives an empty list, not an error.
    EXPECT_TRUE(shop.GetShopTabInfosByType(ShopType::Cash).empty());

    auto cards = Catalogue::ParseText<Collection::SkillUpgradeCollection>(R"({"data": [
        {"poison": 1, "slow": 1, "freeze": 1, "immortal": 1, "heal": 1},
        {"poison": 2, "slow": 3, "freeze": 4, "immortal": 5, "heal": 6},
        {"poison": -1, "slow": -1, "freeze": -1, "immortal": -1, "heal": -1}]})",
                                                                          "cards");
    // Rows are indexed from 0, so Row(1) is the second record, the one with immortal 5.
    ASSERT_TRUE(cards.Row(1));
    EXPECT_EQ(cards.Row(1)->Column(PlayerSkillType::Immortal), 5);
    // Normal has no column in this table and reads as -1, the same value that the closing row
    // holds for the other skills.
    EXPECT_EQ(cards.Row(1)->Column(PlayerSkillType::Normal), -1);
    // Three records make 0 to 2 the valid rows, so 3 is the first index past the end.
    EXPECT_FALSE(cards.Row(3));
    EXPECT_FALSE(cards.Row(-1));
}

// Rules a record or a table must keep; each breach rejects the table with one error.
TEST(RewardTables, BrokenRulesRejectTheTable) {
    struct Case {
        const char* name;
        // True when the table kept its rows. Lambdas without captures convert to this plain
        // pointer, which lets one list hold cases for different table types.
        bool (*parse)(const char* text);
        const char* text;
        // A fragment the error must contain: a field name where a single value is bad, or the
        // words of the rule where fields or records clash.
        const char* mentions;
    } cases[] = {
        {"raid closing at hour 24",
         [](const char* t) { return !Catalogue::ParseText<Collection::DungeonCollection>(t, "raids").data.empty(); },
         R"({"data": [{"id": 1, "levelUnlock": 1, "bossID": "B", "turnAttackPerDay": 1, "rewardID": 1,
                       "extraTurn": 0, "openTime": 0, "endTime": 24}]})",
         "'endTime'"},
        {"raid that never opens",
         [](const char* t) { return !Catalogue::ParseText<Collection::DungeonCollection>(t, "raids").data.empty(); },
         R"({"data": [{"id": 1, "levelUnlock": 1, "bossID": "B", "turnAttackPerDay": 1, "rewardID": 1,
                       "extraTurn": 0, "openTime": 18, "endTime": 9}]})",
         "openTime"},
        {"maps out of order",
         [](const char* t) {
             // Both maps end at 20, and an equal end is already a breach: levelEnd must rise from
             // map to map. The error names the later record.
             return !Catalogue::ParseText<Collection::CampaignProgressCollection>(t, "maps").data.empty();
         },
         R"({"data": [{"map": 1, "levelEnd": 20}, {"map": 2, "levelEnd": 20}]})", "record 1 (map 2)"},
        {"six-day calendar",
         [](const char* t) { return !Catalogue::ParseText<Collection::DailyCheckinCollection>(t, "days").data.empty(); },
         R"({"data": [{"rewardType": 1, "value": 1}, {"rewardType": 1, "value": 1}, {"rewardType": 1, "value": 1},
                      {"rewardType": 1, "value": 1}, {"rewardType": 1, "value": 1}, {"rewardType": 1, "value": 1}]})",
         "7 days"},
        {"unknown reward",
         [](const char* t) { return !Catalogue::ParseText<Collection::ShopCollection>(t, "shop").data.empty(); },
         R"({"data": [{"id": 1, "type": "Gold", "valuePrice": 1, "rewardType": "Car", "valueReward": 1}]})",
         "'rewardType'"},
        {"chest paying more at least than at most",
         [](const char* t) { return !Catalogue::ParseText<Collection::ChestCollection>(t, "chests").data.empty(); },
         R"({"data": [{"id": 1, "idName": "A", "chestName": "A", "chestType": 0, "minGold": 90, "maxGold": 40,
                       "minCardNumber": 1, "maxCardNumber": 2, "timeCountDown": 10}]})",
         "minGold"},
        {"offline rate past every int",
         [](const char* t) { return !Catalogue::ParseText<Collection::OfflineRewardCollection>(t, "offline").data.empty(); },
         R"({"data": [{"level": 1, "goldPerHour": 1099511627853, "expPerHour": 1, "cardPerHour": 1,
                       "maxGold": 1, "maxExp": 1, "maxCard": 1}]})",
         "'goldPerHour'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of 1 below belongs to this case alone.
        Engine::LogCapture log;
        EXPECT_FALSE(c.parse(c.text));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.mentions)) << log.Text();
    }
}

// Reads the shipped tables from the repository's assets with no overlay. The log capture is a
// member, so it is open from before SetUp to the end of the test, and the closing error count of a
// test also covers tables read in SetUp or through the helpers.
class AuthoredTables : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
        // One record per campaign stage, so the table's size is the highest stage the other tables
        // may refer to.
        stages = static_cast<int>(Collection::LevelDesignCollection::Get().data.size());
    }
    void TearDown() override { Engine::Resources::SetRoots({"assets"}); }
    bool IsChest(int id) const {
        for (const auto& c : chests().data)
            if (c.id == id) return true;
        return false;
    }
    // Fetches the table at each call instead of keeping a reference, because setting new roots
    // drops the loaded tables.
    static const Collection::ChestCollection& chests() { return Collection::ChestCollection::Get(); }
    Engine::LogCapture log;
    int stages = 0;
};

TEST_F(AuthoredTables, OfflineIncomeCoversEveryTankLevelAndGrows) {
    const auto& offline = Collection::OfflineRewardCollection::Get();
    // Walks the level rows of each tank instead of a fixed range, so a tank given a further level
    // fails here until the offline table has a row for it.
    for (const auto& tank : Collection::TankAssetCollection::Get().data)
        for (const auto& row : Collection::HeroDataCollection::ForTank(tank.id).data) {
            SCOPED_TRACE(row.level);
            auto r = offline.GetOfflineRewardByLevel(row.level);
            // Stops the test on a missing row, as the next lines dereference it.
            ASSERT_TRUE(r);
            EXPECT_GT(r->goldPerHour, 0);
            EXPECT_GT(r->cardPerHour, 0);
            // The cap must hold at least one full hour of income.
            EXPECT_GE(r->maxGold, r->goldPerHour);
        }
    // Starts at the second row to compare each with the one before; equal neighbours are allowed,
    // a drop is not.
    for (size_t i = 1; i < offline.data.size(); ++i) {
        EXPECT_GE(offline.data[i].goldPerHour, offline.data[i - 1].goldPerHour);
        EXPECT_GE(offline.data[i].expPerHour, offline.data[i - 1].expPerHour);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(AuthoredTables, SkillStepsEndAtEachSkillsMaximumLevel) {
    const auto& cards = Collection::SkillUpgradeCollection::Get();
    const auto& coins = Collection::SkillCostCollection::Get();
    // The freeze skill's table sets the number of levels for all five skills checked below.
    const int levels = static_cast<int>(Collection::HeroFreezeSkillCollection::Get().data.size());
    // There is one row more than there are levels. With 10 levels, row 0 unlocks the skill, rows 1
    // to 9 are the upgrades and row 10 marks the end.
    ASSERT_EQ(static_cast<int>(cards.data.size()), levels + 1);
    ASSERT_EQ(coins.data.size(), cards.data.size());
    for (auto type : {PlayerSkillType::Freeze, PlayerSkillType::Slow, PlayerSkillType::Poison,
                      PlayerSkillType::Immortal, PlayerSkillType::Heal}) {
        SCOPED_TRACE(Collection::ToString(type));
        EXPECT_GE(cards.Row(0)->Column(type), 1);  // the first card unlocks
        for (int l = 1; l < levels; ++l) {
            EXPECT_GT(cards.Row(l)->Column(type), 0);
            EXPECT_GT(coins.Row(l)->Column(type), 0);
            // Coin prices must rise strictly from row 1 on. Row 0 belongs to the unlock, so row 1
            // is not compared with it.
            if (l > 1) { EXPECT_GT(coins.Row(l)->Column(type), coins.Row(l - 1)->Column(type)); }
        }
        // Cards close with exactly -1, while any negative number will do for coins.
        EXPECT_EQ(cards.Row(levels)->Column(type), -1);
        EXPECT_LT(coins.Row(levels)->Column(type), 0);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(AuthoredTables, MapsAndMilestonesCoverTheWholeCampaign) {
    const auto& maps = Collection::CampaignProgressCollection::Get();
    ASSERT_FALSE(maps.data.empty());
    // The last map has to end on the last stage, so a change to the stage table needs a matching
    // change here.
    EXPECT_EQ(maps.data.back().levelEnd, stages);
    const auto& milestones = Collection::LevelRewardCollection::Get();
    ASSERT_FALSE(milestones.data.empty());
    std::set<int> reached;
    for (const auto& m : milestones.data) {
        // insert reports false in second when the level is already in the set, which catches two
        // milestones on one stage.
        EXPECT_TRUE(reached.insert(m.levelReach).second) << "twice: " << m.levelReach;
        EXPECT_LE(m.levelReach, stages);
        // A milestone names a chest by type, so the chest table must have one of that type to pay
        // out.
        EXPECT_TRUE(chests().GetChestDataByType(m.rewardType)) << m.levelReach;
    }
    // The set is sorted, so its last element is the highest milestone whatever the order of the
    // table. The check for an empty table above keeps this dereference valid.
    EXPECT_EQ(*reached.rbegin(), stages);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(AuthoredTables, OneRaidPerBossOpenWithinTheDay) {
    const auto& raids = Collection::DungeonCollection::Get();
    const auto& bosses = Collection::BossDataCollection::Get();
    // Equal sizes, no boss used twice and each boss id known together pair raids and bosses one to
    // one.
    ASSERT_EQ(raids.data.size(), bosses.data.size());
    std::set<std::string> seen;
    int previousUnlock = 0;
    for (const auto& r : raids.data) {
        SCOPED_TRACE(r.id);
        EXPECT_TRUE(seen.insert(r.bossID).second);
        EXPECT_TRUE(bosses.GetBossConfigWithId(r.bossID));
        // The boss id is also part of the prefab's path, so renaming one without the other fails
        // here.
        EXPECT_TRUE(Engine::Resources::Exists("Prefabs/Enemy/" + r.bossID));
        EXPECT_TRUE(IsChest(r.rewardID));
        EXPECT_GT(r.turnAttackPerDay, 0);
        EXPECT_LT(r.openTime, r.endTime);
        EXPECT_LE(r.endTime, 23);
        // Equal unlock levels may follow each other, but a later raid may not unlock before an
        // earlier one.
        EXPECT_GE(r.levelUnlock, previousUnlock);  // unlocked in table order
        EXPECT_LE(r.levelUnlock, stages);
        EXPECT_FALSE(r.dungeonName.empty());
        previousUnlock = r.levelUnlock;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}

TEST_F(AuthoredTables, CalendarAndShopPayThingsThatExist) {
    const auto& tanks = Collection::TankAssetCollection::Get();
    const auto& skills = Collection::TankSkillCollection::Get();
    // Checks one reward against the table its type refers to. For the types under default the
    // amount alone is checked and the id is ignored.
    auto pays = [&](RewardType type, int id, int value) {
        EXPECT_GT(value, 0);
        switch (type) {
            case RewardType::Chest: EXPECT_TRUE(IsChest(id)) << id; break;
            case RewardType::SkillCard:
                // Id 0 is accepted without a lookup; any other id must be positive and belong to a
                // known skill.
                if (id != 0) { EXPECT_TRUE(skills.GetSkillIdentifyWidthID(id) && id > 0) << id; }
                break;
            case RewardType::Tank: EXPECT_TRUE(tanks.GetTankWithId(id)) << id; break;
            default: break;
        }
    };
    const auto& days = Collection::DailyCheckinCollection::Get();
    ASSERT_EQ(days.data.size(), 7u);
    for (const auto& d : days.data) pays(d.rewardType, d.idReward, d.value);

    const auto& shop = Collection::ShopCollection::Get();
    // Each of these tabs must have at least one offer, so emptying a tab fails the test even if
    // the remaining rows are valid.
    for (auto tab : {ShopType::Ads, ShopType::Gold, ShopType::Gem, ShopType::Cash}) {
        SCOPED_TRACE(Collection::ToString(tab));
        auto offers = shop.GetShopTabInfosByType(tab);
        EXPECT_FALSE(offers.empty());
        for (const auto& o : offers) {
            EXPECT_NE(o.rewardType, RewardType::Tank);  // the shop grants no tanks
            pays(o.rewardType, o.idReward, o.valueReward);
            // The price floor holds for the Gold and Gem tabs; prices in Ads and Cash are not
            // checked.
            if (tab == ShopType::Gold || tab == ShopType::Gem) { EXPECT_GT(o.valuePrice, 1); }
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}

// Every authored table parses from its text under its resource path, as a fuzzer drives it.
TEST_F(AuthoredTables, EveryTableParsesFromItsText) {
    auto paths = Collection::TableList::TablePaths();
    // The number is fixed on purpose: adding or removing a table path means changing it here too.
    EXPECT_EQ(paths.size(), 24u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // This path is part of the list and so of the count above, but there is no file to load
        // for it.
        if (path == Utils::ResourcePathUtils::HeroData) continue;  // the shared level table is not authored
        auto text = Engine::Resources::LoadText(path);
        ASSERT_TRUE(text);
        // The result is empty for a path that belongs to no table and otherwise holds the number
        // of records kept, so an unknown path and a rejected table can be told apart.
        auto kept = Collection::TableList::ParseTableText(path, *text);
        ASSERT_TRUE(kept);
        EXPECT_GT(*kept, 0u);
    }
    EXPECT_FALSE(Collection::TableList::ParseTableText("Collection/nothing", "{}"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << log.Text();
}
