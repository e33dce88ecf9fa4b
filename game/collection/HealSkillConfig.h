#pragma once
#include <string>

#include "game/collection/SkillTable.h"

namespace Collection {

/// One level of the heal skill.
struct HealSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    float effectRating = 0;  // fraction of maximum health restored
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroHealSkillCollection : SkillTable<HealSkillConfig> {};

inline void from_json(const nlohmann::json& j, HealSkillConfig& c) {
    j.at("level").get_to(c.level);
    j.at("timeCooldown").get_to(c.timeCooldown);
    j.at("effectRating").get_to(c.effectRating);
    j.at("mana").get_to(c.mana);
    c.skillName = j.value("skillName", std::string{});
    c.descriptions = j.value("descriptions", std::string{});
}

inline void from_json(const nlohmann::json& j, HeroHealSkillCollection& c) {
    from_json(j, static_cast<SkillTable<HealSkillConfig>&>(c));
}

}  // namespace Collection
