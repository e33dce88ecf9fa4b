#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// Skill card id to skill type; the table's row at position p has id p.
struct SkillIdentify {
    int id = 0;
    PlayerSkillType skillType = PlayerSkillType::Normal;
};

struct TankSkillCollection {
    std::vector<SkillIdentify> data;

    /// The skill catalogue ("Collection/skill_identify_collection").
    static const TankSkillCollection& Get();

    std::optional<SkillIdentify> GetSkillIdentifyWidthID(int id) const {
        for (const auto& r : data)
            if (r.id == id) return r;
        return std::nullopt;
    }
};

void from_json(const nlohmann::json& j, SkillIdentify& c);

}  // namespace Collection
