#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/collection/PlayerSkillType.h"

namespace Collection {

/// Skill card id to skill type; the table's row at position p has id p.
struct SkillIdentify {
    int id = 0;
    PlayerSkillType skillType = PlayerSkillType::Normal;
};

struct TankSkillCollection {
    std::vector<SkillIdentify> data;

    std::optional<SkillIdentify> GetSkillIdentifyWidthID(int id) const {
        for (const auto& r : data)
            if (r.id == id) return r;
        return std::nullopt;
    }
};

inline void from_json(const nlohmann::json& j, SkillIdentify& c) {
    j.at("id").get_to(c.id);
    j.at("skillType").get_to(c.skillType);
}

inline void from_json(const nlohmann::json& j, TankSkillCollection& c) {
    c.data = (j.is_object() ? j.at("data") : j).get<std::vector<SkillIdentify>>();
}

}  // namespace Collection
