#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/collection/BossConfig.h"
#include "game/collection/EnemySkillConfig.h"

namespace Collection {

inline constexpr const char* kBossDataPath = "Collection/boss_data_collection";
inline constexpr const char* kEnemySkillPath = "Collection/enemy_skill_collection";

/// Parses the rows of a boss table; a broken row is skipped with an error
/// naming the table, the row and the fault, the others are kept.
BossDataCollection ParseBossDataCollection(const nlohmann::json& rows, const std::string& source);
EnemySkillCollection ParseEnemySkillCollection(const nlohmann::json& rows, const std::string& source);

/// Loads the tables from the resource store.
BossDataCollection LoadBossDataCollection();
EnemySkillCollection LoadEnemySkillCollection();

}  // namespace Collection
