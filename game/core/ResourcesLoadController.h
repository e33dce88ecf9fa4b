#pragma once
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/collection/LevelConfig.h"
#include "game/core/ResourcePathUtils.h"

// Record headers of the other areas' getters go here.
#include "game/collection/BossConfig.h"
#include "game/collection/ChestCircleConfig.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/CreepConfig.h"
#include "game/collection/EnemySkillConfig.h"
#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/SkillIdentify.h"
#include "game/collection/SlowSkillConfig.h"
#include "game/collection/TankAssetInfo.h"

namespace Manager {

/// The catalogue of configuration tables. Every getter asks the resource
/// store again; nothing is cached here. A missing or broken table logs one
/// clear error and yields an empty collection.
class ResourcesLoadController {
public:
    /// Every record of the table `{"data": [...]}` at `resourceName`, read
    /// with the record's from_json. Empty (with an error naming the table and
    /// the record) when any record is malformed: a half-read table is worse
    /// than none.
    template <class T>
    static std::vector<T> LoadCollection(const std::string& resourceName) {
        nlohmann::json data = Engine::Resources::LoadTable(resourceName);
        std::vector<T> out;
        if (!data.is_array()) return out;
        out.reserve(data.size());
        for (size_t i = 0; i < data.size(); ++i) {
            try {
                out.push_back(data[i].get<T>());
            } catch (const std::exception& e) {
                Engine::Log::Error(Engine::Log::Str("Table ", resourceName, ": record ", i, " is malformed (",
                                                    e.what(), "); the table is ignored"));
                return {};
            }
        }
        return out;
    }

    /// A collection type with a `data` vector, filled by LoadCollection.
    template <class C>
    static C LoadCollectionOf(const std::string& resourceName) {
        C c;
        c.data = LoadCollection<typename decltype(c.data)::value_type>(resourceName);
        return c;
    }

    // ---- battle flow ----
    static Collection::LevelDesignCollection GetLevelDesignCollection() {
        return LoadCollectionOf<Collection::LevelDesignCollection>(Utils::ResourcePathUtils::LevelDesign);
    }
    /// The text of the level script `name` ("Levels/" + name); nullopt with an
    /// error when it is missing.
    static std::optional<std::string> GetLevelScript(const std::string& name) {
        return Engine::Resources::LoadText(std::string(Utils::ResourcePathUtils::WaveData) + name);
    }

    // ---- getters added by other areas ----
    // (one static getter per table, each with its record header included above)
    static Collection::CreepEnemyCollection GetCreepsCollection() {
        return LoadCollectionOf<Collection::CreepEnemyCollection>(Utils::ResourcePathUtils::MeleeEnemy);
    }
    // Tank, mana and skill tables.
    static Collection::HeroDataCollection GetHeroDataCollection() {
        return LoadCollectionOf<Collection::HeroDataCollection>(Utils::ResourcePathUtils::HeroData);
    }
    static Collection::HeroDataCollection GetHeroDataById(int id) {
        return LoadCollectionOf<Collection::HeroDataCollection>(std::string(Utils::ResourcePathUtils::TankData) +
                                                                std::to_string(id));
    }
    static Collection::HeroFreezeSkillCollection GetHeroFreezeSkillCollection() {
        return LoadCollectionOf<Collection::HeroFreezeSkillCollection>(Utils::ResourcePathUtils::HeroFreezeSkill);
    }
    static Collection::HeroPoisonSkillCollection GetHeroPoisonSkillCollection() {
        return LoadCollectionOf<Collection::HeroPoisonSkillCollection>(Utils::ResourcePathUtils::HeroPoisonSkill);
    }
    static Collection::HeroImmortalSkillCollection GetHeroImmortalSkillCollection() {
        return LoadCollectionOf<Collection::HeroImmortalSkillCollection>(Utils::ResourcePathUtils::HeroImmortalSkill);
    }
    static Collection::HeroHealSkillCollection GetHeroHealSkillCollection() {
        return LoadCollectionOf<Collection::HeroHealSkillCollection>(Utils::ResourcePathUtils::HeroHealSkill);
    }
    static Collection::HeroSlowSkillCollection GetHeroSlowSkillCollection() {
        return LoadCollectionOf<Collection::HeroSlowSkillCollection>(Utils::ResourcePathUtils::HeroSlowSkill);
    }
    static Collection::StaticManaValueCollection GetStaticManaValueCollection() {
        return LoadCollectionOf<Collection::StaticManaValueCollection>(Utils::ResourcePathUtils::StaticMana);
    }
    static Collection::TankSkillCollection GetTankSkillCollection() {
        return LoadCollectionOf<Collection::TankSkillCollection>(Utils::ResourcePathUtils::TankSkill);
    }
    static Collection::TankAssetCollection GetTankAssetCollection() {
        return LoadCollectionOf<Collection::TankAssetCollection>(Utils::ResourcePathUtils::TankAsset);
    }
    // Boss and boss skill tables.
    static Collection::BossDataCollection GetBossDataCollection() {
        return LoadCollectionOf<Collection::BossDataCollection>(Utils::ResourcePathUtils::BossData);
    }
    static Collection::EnemySkillCollection GetEnemySkillCollection() {
        return LoadCollectionOf<Collection::EnemySkillCollection>(Utils::ResourcePathUtils::EnemySkill);
    }
    // Chest tables.
    static Collection::ChestCollection GetChestCollection() {
        return LoadCollectionOf<Collection::ChestCollection>(Utils::ResourcePathUtils::Chest);
    }
    static Collection::ChestCircleCollection GetChestCircleCollection() {
        return LoadCollectionOf<Collection::ChestCircleCollection>(Utils::ResourcePathUtils::ChestCircle);
    }
};

}  // namespace Manager
