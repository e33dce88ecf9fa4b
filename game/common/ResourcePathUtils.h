#pragma once

namespace Utils {

/// Resource paths used at run time (relative to the resource store root).
struct ResourcePathUtils {
    static constexpr const char* MeleeEnemy = "Collection/melee_enemy_collection";
    static constexpr const char* HeroData = "Collection/hero_data_collection";
    static constexpr const char* BossData = "Collection/boss_data_collection";
    static constexpr const char* EnemySkill = "Collection/enemy_skill_collection";
    static constexpr const char* HeroFreezeSkill = "Collection/hero_freeze_skill_collection";
    static constexpr const char* HeroPoisonSkill = "Collection/hero_poison_skill_collection";
    static constexpr const char* HeroImmortalSkill = "Collection/hero_immortal_skill_collection";
    static constexpr const char* HeroHealSkill = "Collection/hero_heal_skill_collection";
    static constexpr const char* HeroSlowSkill = "Collection/hero_slow_skill_collection";
    static constexpr const char* LevelDesign = "Collection/level_design_collection";
    static constexpr const char* StaticMana = "Collection/static_mana_collection";
    static constexpr const char* TankSkill = "Collection/skill_identify_collection";
    static constexpr const char* SkillUpgrade = "Collection/skill_upgrade_collection";
    static constexpr const char* Chest = "Collection/chest_collection";
    static constexpr const char* ChestCircle = "Collection/chest_circle_collection";
    static constexpr const char* Shop = "Collection/Shop_collection";
    static constexpr const char* Dungeon = "Collection/dungeon_collection";
    static constexpr const char* LevelReward = "Collection/level_progress_reward_collection";
    static constexpr const char* DailyReward = "Collection/daily_reward_collection";
    static constexpr const char* CampaignReward = "Collection/campain_progress_collection";
    static constexpr const char* TankAsset = "Collection/tank_identify_collection";
    static constexpr const char* SkillCost = "Collection/skill_cost_collection";
    static constexpr const char* OfflineReward = "Collection/offline_reward_collection";

    /// Per-tank level table, followed by the tank id.
    static constexpr const char* TankData = "Collection/TankData/";
    /// Level scripts, followed by the script name.
    static constexpr const char* WaveData = "Levels/";
    /// Folder of every template.
    static constexpr const char* Prefabs = "Prefabs/";
    /// Creep and boss templates, followed by the enemy key.
    static constexpr const char* Enemy = "Prefabs/Enemy/";
    /// Tank templates, followed by the tank id.
    static constexpr const char* Tank = "Prefabs/Tank/tank0";
};

}  // namespace Utils
