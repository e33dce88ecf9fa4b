/*
 * Names, for each configuration table, the CSV file it is written in and the asset file made from
 * it. A constant ending in Csv is the source, and its partner ending in Collection is the result.
 * The run-time path of the chest table, "Collection/chest_collection", is its asset path without
 * "Assets/Resources/" and ".asset". The pairs stand in the same order as the table paths in
 * ResourcePathUtils, so the two lists can be compared entry by entry.
 */
#pragma once

namespace Utils {

/// Where each table is authored: a CSV source and the data asset converted from it.
/// The running game reads only the assets (see ResourcePathUtils).
struct CollectionUtils {
    // The paths below repeat this folder in full rather than building on the constant, so moving
    // the folder means editing each Csv path as well. The same holds for CollectionFolder and the
    // asset paths.
    static constexpr const char* CsvFolder = "Assets/Resources/Csv/";
    static constexpr const char* CollectionFolder = "Assets/Resources/Collection/";
    // A folder rather than a file, since there is one level table per tank. At run time the tank
    // id follows "Collection/TankData/", as in "Collection/TankData/0" for tank 0.
    static constexpr const char* TankDataCsv = "Assets/Resources/Csv/TankData/";
    static constexpr const char* TankDataCollection = "Assets/Resources/Collection/TankData/";

    // TableList parses this table into CreepEnemyCollection, so look for its rows under the creep
    // name.
    static constexpr const char* MeleeEnemyCsv = "Assets/Resources/Csv/melee_enemy_collection.csv";
    static constexpr const char* MeleeEnemyCollection = "Assets/Resources/Collection/melee_enemy_collection.asset";
    static constexpr const char* HeroDataCsv = "Assets/Resources/Csv/hero_data_collection.csv";
    // Like many names here, HeroDataCollection is also a type in namespace Collection. This one is
    // a path string; the type holds the parsed rows, and TableList uses it for the per-tank tables
    // too.
    static constexpr const char* HeroDataCollection = "Assets/Resources/Collection/hero_data_collection.asset";
    static constexpr const char* BossDataCsv = "Assets/Resources/Csv/boss_data_collection.csv";
    static constexpr const char* BossDataCollection = "Assets/Resources/Collection/boss_data_collection.asset";
    static constexpr const char* EnemySkillCsv = "Assets/Resources/Csv/enemy_skill_collection.csv";
    static constexpr const char* EnemySkillCollection = "Assets/Resources/Collection/enemy_skill_collection.asset";
    static constexpr const char* HeroFreezeSkillCsv = "Assets/Resources/Csv/hero_freeze_skill_collection.csv";
    static constexpr const char* HeroFreezeSkillCollection = "Assets/Resources/Collection/hero_freeze_skill_collection.asset";
    static constexpr const char* HeroPoisonSkillCsv = "Assets/Resources/Csv/hero_poison_skill_collection.csv";
    static constexpr const char* HeroPoisonSkillCollection = "Assets/Resources/Collection/hero_poison_skill_collection.asset";
    static constexpr const char* HeroImmortalSkillCsv = "Assets/Resources/Csv/hero_immortal_skill_collection.csv";
    static constexpr const char* HeroImmortalSkillCollection = "Assets/Resources/Collection/hero_immortal_skill_collection.asset";
    static constexpr const char* HeroHealSkillCsv = "Assets/Resources/Csv/hero_heal_skill_collection.csv";
    static constexpr const char* HeroHealSkillCollection = "Assets/Resources/Collection/hero_heal_skill_collection.asset";
    static constexpr const char* HeroSlowSkillCsv = "Assets/Resources/Csv/hero_slow_skill_collection.csv";
    static constexpr const char* HeroSlowSkillCollection = "Assets/Resources/Collection/hero_slow_skill_collection.asset";
    static constexpr const char* LevelDesignCsv = "Assets/Resources/Csv/level_design_collection.csv";
    static constexpr const char* LevelDesignCollection = "Assets/Resources/Collection/level_design_collection.asset";
    static constexpr const char* StaticManaCsv = "Assets/Resources/Csv/static_mana_collection.csv";
    static constexpr const char* StaticManaCollection = "Assets/Resources/Collection/static_mana_collection.asset";
    // Goes by the name TankSkill in ResourcePathUtils; both refer to skill_identify_collection.
    static constexpr const char* SkillIdentifyCsv = "Assets/Resources/Csv/skill_identify_collection.csv";
    static constexpr const char* SkillIdentifyCollection = "Assets/Resources/Collection/skill_identify_collection.asset";
    // Cards needed per level; SkillCostCsv below is the coin counterpart. Both tables are read
    // with the same row type, SkillUpgradeInfo, so their columns must stay alike.
    static constexpr const char* SkillUpgradeCsv = "Assets/Resources/Csv/skill_upgrade_collection.csv";
    static constexpr const char* SkillUpgradeCollection = "Assets/Resources/Collection/skill_upgrade_collection.asset";
    static constexpr const char* ChestCsv = "Assets/Resources/Csv/chest_collection.csv";
    static constexpr const char* ChestCollection = "Assets/Resources/Collection/chest_collection.asset";
    static constexpr const char* ChestCircleCsv = "Assets/Resources/Csv/chest_circle_collection.csv";
    static constexpr const char* ChestCircleCollection = "Assets/Resources/Collection/chest_circle_collection.asset";
    static constexpr const char* ShopCsv = "Assets/Resources/Csv/shop_collection.csv";
    static constexpr const char* ShopCollection = "Assets/Resources/Collection/shop_collection.asset";
    static constexpr const char* DungeonCsv = "Assets/Resources/Csv/dungeon_collection.csv";
    static constexpr const char* DungeonCollection = "Assets/Resources/Collection/dungeon_collection.asset";
    static constexpr const char* LevelRewardCsv = "Assets/Resources/Csv/level_progress_reward_collection.csv";
    static constexpr const char* LevelRewardCollection = "Assets/Resources/Collection/level_progress_reward_collection.asset";
    // Parsed into DailyCheckinCollection, not a type named after the file.
    static constexpr const char* DailyRewardCsv = "Assets/Resources/Csv/daily_reward_collection.csv";
    static constexpr const char* DailyRewardCollection = "Assets/Resources/Collection/daily_reward_collection.asset";
    // The file name is spelled campain here, in the asset path and in
    // ResourcePathUtils::CampaignReward. The three strings must keep matching, so a rename has to
    // change them together.
    static constexpr const char* CampaignProgressCsv = "Assets/Resources/Csv/campain_progress_collection.csv";
    static constexpr const char* CampaignProgressCollection = "Assets/Resources/Collection/campain_progress_collection.asset";
    // Goes by the name TankAsset in ResourcePathUtils. It lists the tanks themselves, while the
    // TankData folders are for their level tables.
    static constexpr const char* TankIdentifyCsv = "Assets/Resources/Csv/tank_identify_collection.csv";
    static constexpr const char* TankIdentifyCollection = "Assets/Resources/Collection/tank_identify_collection.asset";
    static constexpr const char* SkillCostCsv = "Assets/Resources/Csv/skill_cost_collection.csv";
    static constexpr const char* SkillCostCollection = "Assets/Resources/Collection/skill_cost_collection.asset";
    static constexpr const char* OfflineRewardCsv = "Assets/Resources/Csv/offline_reward_collection.csv";
    static constexpr const char* OfflineRewardCollection = "Assets/Resources/Collection/offline_reward_collection.asset";
};

}  // namespace Utils
