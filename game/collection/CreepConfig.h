#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// Movement path of a ranged creep (P0 = stays where its descent ended).
enum class IdPath { P0 = 0, P1, P2, P3, P4, P5, P6, P7 };

/// One row of the creep table.
struct CreepConfig {
    std::string creepId;
    float baseHp = 0;
    float baseAtk = 0;
    std::string type;
    float rangeAtk = 0;
    float atkSpeed = 0;
    float movingSpeed = 0;
    IdPath idPath = IdPath::P0;
    int exp = 0;
};

/// The creep table.
struct CreepEnemyCollection {
    std::vector<CreepConfig> data;

    /// The creep table ("Collection/melee_enemy_collection").
    static const CreepEnemyCollection& Get();

    /// First record whose creepId equals `id` exactly (case-sensitive).
    std::optional<CreepConfig> GetCreepById(const std::string& id) const;
};

// IdPath accepts its number (0..7) or its name ("P3").
void from_json(const nlohmann::json& j, IdPath& v);
/// `creepId` is required; a missing number reads as 0; a wrong type or a
/// number outside its range throws.
void from_json(const nlohmann::json& j, CreepConfig& c);

}  // namespace Collection
