#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/collection/BossConfig.h"
#include "game/common/Types.h"

namespace Collection {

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

    /// The boss skill table ("Collection/enemy_skill_collection").
    static const EnemySkillCollection& Get();

    /// First record whose skillId equals `id`.
    std::optional<EnemySkillConfig> GetBossConfigWithId(EnemySkillID id) const;
};

void from_json(const nlohmann::json& j, EnemySkillType& v);
void from_json(const nlohmann::json& j, EnemySkillConfig& c);

}  // namespace Collection
