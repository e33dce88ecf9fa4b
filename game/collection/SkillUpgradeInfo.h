#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// One row of the skill card table or the skill cost table: for each skill,
/// what the step from this row's level to the next takes (cards or coins).
/// -1 cards or a negative price marks the skill's maximum level.
struct SkillUpgradeInfo {
    int poison = 0;
    int slow = 0;
    int freeze = 0;
    int immortal = 0;
    int heal = 0;

    /// The column of a skill; -1 for the plain shot, which has no card.
    int Column(PlayerSkillType type) const;
};

/// Rows indexed by level (row L: the step from L to L + 1).
struct SkillUpgradeRows {
    std::vector<SkillUpgradeInfo> data;

    /// Row `level`, or none past the table.
    std::optional<SkillUpgradeInfo> Row(int level) const {
        if (level < 0 || level >= static_cast<int>(data.size())) return std::nullopt;
        return data[static_cast<size_t>(level)];
    }
};

/// Cards needed per level ("Collection/skill_upgrade_collection"); row 0 is
/// what a locked skill shows.
struct SkillUpgradeCollection : SkillUpgradeRows {
    static const SkillUpgradeCollection& Get();
};

/// Coins per level ("Collection/skill_cost_collection").
struct SkillCostCollection : SkillUpgradeRows {
    static const SkillCostCollection& Get();
};

void from_json(const nlohmann::json& j, SkillUpgradeInfo& c);

}  // namespace Collection
