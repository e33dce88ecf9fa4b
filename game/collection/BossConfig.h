#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

enum class BossType { Melee = 0, Range = 1 };

/// Which of the six boss skills a boss has.
enum class EnemySkillID { S1 = 0, S2 = 1, S3 = 2, S4 = 3, S5 = 4, S6 = 5 };

/// Boss movement pattern.
enum class PathId { P0 = 0, P1, P2, P3, P4, P5, P6, P7 };

/// One row of the boss table.
struct BossConfig {
    std::string bossId;
    BossType bossType = BossType::Range;
    float baseHp = 0;
    float baseAtk = 0;
    float moveSpeed = 0;
    float atkSpeed = 0;
    EnemySkillID skillId = EnemySkillID::S1;
    std::string skillDetail;
    PathId pathId = PathId::P0;
    int exp = 0;
};

/// The boss table.
struct BossDataCollection {
    std::vector<BossConfig> data;

    /// The boss table ("Collection/boss_data_collection").
    static const BossDataCollection& Get();

    /// First record whose bossId equals `id` exactly.
    std::optional<BossConfig> GetBossConfigWithId(const std::string& id) const;
};

// Enum members accept their number or their name ("Range", "S3", "P5").
void from_json(const nlohmann::json& j, BossType& v);
void from_json(const nlohmann::json& j, EnemySkillID& v);
void from_json(const nlohmann::json& j, PathId& v);
void from_json(const nlohmann::json& j, BossConfig& c);

}  // namespace Collection
