#pragma once
#include <string>

#include "game/collection/SkillTable.h"

namespace Collection {

/// One level of the immortality skill.
struct ImmortalSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    float timeDuration = 0;  // seconds of immortality
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroImmortalSkillCollection : SkillTable<ImmortalSkillConfig> {};

inline void from_json(const nlohmann::json& j, ImmortalSkillConfig& c) {
    j.at("level").get_to(c.level);
    j.at("timeCooldown").get_to(c.timeCooldown);
    j.at("timeDuration").get_to(c.timeDuration);
    j.at("mana").get_to(c.mana);
    c.skillName = j.value("skillName", std::string{});
    c.descriptions = j.value("descriptions", std::string{});
}

inline void from_json(const nlohmann::json& j, HeroImmortalSkillCollection& c) {
    from_json(j, static_cast<SkillTable<ImmortalSkillConfig>&>(c));
}

}  // namespace Collection
