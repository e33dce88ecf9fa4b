#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Collection {

/// The tank's weapon modes and skills. Skill card ids 1..5 are these values;
/// 0 is the plain shot and never a card.
enum class PlayerSkillType { Normal = 0, Freeze = 1, Slow = 2, Poison = 3, Immortal = 4, Heal = 5 };

/// Member name ("Freeze"); "Normal" for unknown values.
inline const char* ToString(PlayerSkillType t) {
    switch (t) {
        case PlayerSkillType::Freeze: return "Freeze";
        case PlayerSkillType::Slow: return "Slow";
        case PlayerSkillType::Poison: return "Poison";
        case PlayerSkillType::Immortal: return "Immortal";
        case PlayerSkillType::Heal: return "Heal";
        default: return "Normal";
    }
}

/// Accepts the number (0..5) or the member name.
inline void from_json(const nlohmann::json& j, PlayerSkillType& t) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v > 5) throw nlohmann::json::other_error::create(501, "skill type out of range: " + j.dump(), &j);
        t = static_cast<PlayerSkillType>(v);
        return;
    }
    const std::string s = j.get<std::string>();
    for (int v = 0; v <= 5; ++v)
        if (s == ToString(static_cast<PlayerSkillType>(v))) {
            t = static_cast<PlayerSkillType>(v);
            return;
        }
    throw nlohmann::json::other_error::create(501, "unknown skill type: " + s, &j);
}

}  // namespace Collection
