#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/collection/BossConfig.h"

namespace Collection {

/// Kind of a boss skill; names the skill's bullet template.
enum class EnemySkillType { Slow = 0, Freeze = 1, Poison = 2, Splits = 3, Immortal = 4, Destroy = 5 };

/// Lower-case name of a skill kind ("slow", ..., "destroy").
const char* EnemySkillTypeName(EnemySkillType t);

/// One row of the boss skill table.
struct EnemySkillConfig {
    EnemySkillID skillId = EnemySkillID::S1;
    EnemySkillType skillName = EnemySkillType::Slow;
    float timeCooldown = 0;
    float effect = 0;
    float timeEffect = 0;
    int countEffect = 0;
    std::string descriptions;
};

/// The boss skill table.
struct EnemySkillCollection {
    std::vector<EnemySkillConfig> data;
    /// First record whose skillId equals `id`.
    std::optional<EnemySkillConfig> GetBossConfigWithId(EnemySkillID id) const;
};

void from_json(const nlohmann::json& j, EnemySkillType& v);
void from_json(const nlohmann::json& j, EnemySkillConfig& c);
void from_json(const nlohmann::json& j, EnemySkillCollection& c);

}  // namespace Collection
