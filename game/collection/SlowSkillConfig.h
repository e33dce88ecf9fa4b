/*
 * Holds the slow skill's level rows and reads one row from JSON; the level lookups are inherited
 * from SkillTable.
 */
#pragma once
#include <string>

#include "game/collection/SkillTable.h"

namespace Collection {

/// One level of the slow skill.
struct SlowSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    float dmgRating = 0;
    float timeDuration = 0;
    float effectSlow = 0;  // added to 1 to form the speed factor (negative slows)
    int verticalRange = 0;
    int horizonRange = 0;
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroSlowSkillCollection : SkillTable<SlowSkillConfig> {};

// Numbers are taken with at(), so a missing key throws; the fields read before it have already
// been overwritten by then.
inline void from_json(const nlohmann::json& j, SlowSkillConfig& c) {
    j.at("level").get_to(c.level);
    j.at("timeCooldown").get_to(c.timeCooldown);
    j.at("dmgRating").get_to(c.dmgRating);
    j.at("timeDuration").get_to(c.timeDuration);
    j.at("effectSlow").get_to(c.effectSlow);
    j.at("verticalRange").get_to(c.verticalRange);
    j.at("horizonRange").get_to(c.horizonRange);
    j.at("mana").get_to(c.mana);
    // value() falls back only when the key is absent; a null or a number there still throws.
    c.skillName = j.value("skillName", std::string{});
    c.descriptions = j.value("descriptions", std::string{});
}

inline void from_json(const nlohmann::json& j, HeroSlowSkillCollection& c) {
    from_json(j, static_cast<SkillTable<SlowSkillConfig>&>(c));
}

}  // namespace Collection
