#pragma once
#include <string>

#include "game/collection/SkillTable.h"

namespace Collection {

/// One level of the poison skill.
struct PoisonSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    float dmgRating = 0;
    float timeDuration = 0;
    float poisonEffectDmg = 0;  // fraction of the reference health per tick
    float timeEffect = 0;       // seconds between ticks
    int countEffect = 0;        // number of ticks
    int verticalRange = 0;
    int horizonRange = 0;
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroPoisonSkillCollection : SkillTable<PoisonSkillConfig> {};

inline void from_json(const nlohmann::json& j, PoisonSkillConfig& c) {
    j.at("level").get_to(c.level);
    j.at("timeCooldown").get_to(c.timeCooldown);
    j.at("dmgRating").get_to(c.dmgRating);
    j.at("timeDuration").get_to(c.timeDuration);
    j.at("poisonEffectDmg").get_to(c.poisonEffectDmg);
    j.at("timeEffect").get_to(c.timeEffect);
    j.at("countEffect").get_to(c.countEffect);
    j.at("verticalRange").get_to(c.verticalRange);
    j.at("horizonRange").get_to(c.horizonRange);
    j.at("mana").get_to(c.mana);
    c.skillName = j.value("skillName", std::string{});
    c.descriptions = j.value("descriptions", std::string{});
}

inline void from_json(const nlohmann::json& j, HeroPoisonSkillCollection& c) {
    from_json(j, static_cast<SkillTable<PoisonSkillConfig>&>(c));
}

}  // namespace Collection
