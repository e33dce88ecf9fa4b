#pragma once
#include <string>

#include "game/collection/SkillTable.h"

namespace Collection {

/// One level of the freeze skill.
struct FreezeSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    float dmgRating = 0;
    float timeDuration = 0;
    int verticalRange = 0;
    int horizonRange = 0;
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroFreezeSkillCollection : SkillTable<FreezeSkillConfig> {};

inline void from_json(const nlohmann::json& j, FreezeSkillConfig& c) {
    j.at("level").get_to(c.level);
    j.at("timeCooldown").get_to(c.timeCooldown);
    j.at("dmgRating").get_to(c.dmgRating);
    j.at("timeDuration").get_to(c.timeDuration);
    j.at("verticalRange").get_to(c.verticalRange);
    j.at("horizonRange").get_to(c.horizonRange);
    j.at("mana").get_to(c.mana);
    c.skillName = j.value("skillName", std::string{});
    c.descriptions = j.value("descriptions", std::string{});
}

inline void from_json(const nlohmann::json& j, HeroFreezeSkillCollection& c) {
    from_json(j, static_cast<SkillTable<FreezeSkillConfig>&>(c));
}

}  // namespace Collection
