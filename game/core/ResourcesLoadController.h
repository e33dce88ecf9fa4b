#pragma once
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "game/collection/BossConfig.h"
#include "game/collection/ChestCircleConfig.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/CreepConfig.h"
#include "game/collection/EnemySkillConfig.h"
#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/LevelConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/SkillIdentify.h"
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

    // ---- chests ----
    static const Collection::ChestCollection& GetChestCollection() { return Collection::ChestCollection::Get(); }
    static const Collection::ChestCircleCollection& GetChestCircleCollection() {
        return Collection::ChestCircleCollection::Get();
    }
};

}  // namespace Manager
