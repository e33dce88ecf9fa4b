#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "game/collection/BossConfig.h"
#include "game/collection/CampaignConfig.h"
#include "game/collection/ChestCircleConfig.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/CreepConfig.h"
#include "game/collection/DailyReward.h"
#include "game/collection/DungeonConfig.h"
#include "game/collection/EnemySkillConfig.h"
#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/LevelConfig.h"
#include "game/collection/LevelRewardConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/OfflineRewardConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/ShopTabInfo.h"
#include "game/collection/SkillIdentify.h"
#include "game/collection/SkillUpgradeInfo.h"
#include "game/collection/SlowSkillConfig.h"
#include "game/collection/TankAssetInfo.h"
#include "game/common/ResourcePathUtils.h"

namespace Manager {

/// The catalogue of configuration tables under their getter names. Each table
/// is parsed once and kept until the asset roots change (Collection::Catalogue);
/// a missing or broken one logs one error and is empty. Code that needs one
/// table includes its record header and calls the collection's Get() directly.
class ResourcesLoadController {
public:
    /// Parses `text` as the table at resource path `path` would be (tools,
    /// fuzzing; nothing is cached): the records kept, nullopt when `path` names
    /// no table. "Collection/TankData/" followed by anything is a tank table.
    static std::optional<size_t> ParseTableText(const std::string& path, std::string_view text);
    /// The resource path of every table (tank tables under their first id).
    static std::vector<std::string> TablePaths();

    // ---- battle flow ----
    static const Collection::LevelDesignCollection& GetLevelDesignCollection() {
        return Collection::LevelDesignCollection::Get();
    }
    /// The text of the level script `name` ("Levels/" + name); nullopt with an
    /// error when it is missing.
    static std::optional<std::string> GetLevelScript(const std::string& name) {
        return Engine::Resources::LoadText(std::string(Utils::ResourcePathUtils::WaveData) + name);
    }

    // ---- creeps and bosses ----
    static const Collection::CreepEnemyCollection& GetCreepsCollection() { return Collection::CreepEnemyCollection::Get(); }
    static const Collection::BossDataCollection& GetBossDataCollection() { return Collection::BossDataCollection::Get(); }
    static const Collection::EnemySkillCollection& GetEnemySkillCollection() {
        return Collection::EnemySkillCollection::Get();
    }

    // ---- tanks, mana and skills ----
    static const Collection::HeroDataCollection& GetHeroDataCollection() { return Collection::HeroDataCollection::Get(); }
    static const Collection::HeroDataCollection& GetHeroDataById(int id) {
        return Collection::HeroDataCollection::ForTank(id);
    }
    static const Collection::TankAssetCollection& GetTankAssetCollection() {
        return Collection::TankAssetCollection::Get();
    }
    static const Collection::StaticManaValueCollection& GetStaticManaValueCollection() {
        return Collection::StaticManaValueCollection::Get();
    }
    static const Collection::TankSkillCollection& GetTankSkillCollection() { return Collection::TankSkillCollection::Get(); }
    static const Collection::HeroFreezeSkillCollection& GetHeroFreezeSkillCollection() {
        return Collection::HeroFreezeSkillCollection::Get();
    }
    static const Collection::HeroPoisonSkillCollection& GetHeroPoisonSkillCollection() {
        return Collection::HeroPoisonSkillCollection::Get();
    }
    static const Collection::HeroImmortalSkillCollection& GetHeroImmortalSkillCollection() {
        return Collection::HeroImmortalSkillCollection::Get();
    }
    static const Collection::HeroHealSkillCollection& GetHeroHealSkillCollection() {
        return Collection::HeroHealSkillCollection::Get();
    }
    static const Collection::HeroSlowSkillCollection& GetHeroSlowSkillCollection() {
        return Collection::HeroSlowSkillCollection::Get();
    }
    static const Collection::SkillUpgradeCollection& GetSkillUpgradeCollection() {
        return Collection::SkillUpgradeCollection::Get();
    }
    static const Collection::SkillCostCollection& GetSkillCostCollection() { return Collection::SkillCostCollection::Get(); }

    // ---- chests ----
    static const Collection::ChestCollection& GetChestCollection() { return Collection::ChestCollection::Get(); }
    static const Collection::ChestCircleCollection& GetChestCircleCollection() {
        return Collection::ChestCircleCollection::Get();
    }

    // ---- rewards, shop and raids ----
    static const Collection::ShopCollection& GetShopCollection() { return Collection::ShopCollection::Get(); }
    static const Collection::DungeonCollection& GetDungeonCollection() { return Collection::DungeonCollection::Get(); }
    static const Collection::LevelRewardCollection& GetLevelRewardCollection() {
        return Collection::LevelRewardCollection::Get();
    }
    static const Collection::DailyCheckinCollection& GetDailyCheckinCollection() {
        return Collection::DailyCheckinCollection::Get();
    }
    static const Collection::CampaignProgressCollection& GetCampaignProgressCollection() {
        return Collection::CampaignProgressCollection::Get();
    }
    static const Collection::OfflineRewardCollection& GetOfflineRewardCollection() {
        return Collection::OfflineRewardCollection::Get();
    }
};

}  // namespace Manager
