/*
 * Reads the poison skill's rows from JSON and offers them as one level table. Each number is read
 * with limits taken from Fields, and the lookups come from SkillTable: GetSkillByLevel matches the
 * level field while RowForLevel goes by position, so the rows must stand in level order starting
 * at 1 for both to agree.
 */
#pragma once
#include <string>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/collection/SkillTable.h"
#include "game/common/ResourcePathUtils.h"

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

struct HeroPoisonSkillCollection : SkillTable<PoisonSkillConfig> {
    /// The poison skill's levels ("Collection/hero_poison_skill_collection").
    static const HeroPoisonSkillCollection& Get() {
        return Catalogue::Get<HeroPoisonSkillCollection>(Utils::ResourcePathUtils::HeroPoisonSkill);
    }
};

inline void from_json(const nlohmann::json& j, PoisonSkillConfig& c) {
    using namespace Fields;
    c.level = Int(j, "level", 0, kMaxLevel);
    c.timeCooldown = Float(j, "timeCooldown", 0, kMaxSeconds);
    c.dmgRating = Float(j, "dmgRating", 0, kMaxRatio);
    c.timeDuration = Float(j, "timeDuration", 0, kMaxSeconds);
    // The bounds let the fraction be negative, unlike the other numbers here, which start at 0. At
    // 0.05 with countEffect 4 the ticks add up to 0.2 of the reference health.
    c.poisonEffectDmg = Float(j, "poisonEffectDmg", -1, 1);
    c.timeEffect = Float(j, "timeEffect", 0, kMaxSeconds);
    c.countEffect = Int(j, "countEffect", 0, kMaxTicks);
    c.verticalRange = Int(j, "verticalRange", 0, kMaxCells);
    c.horizonRange = Int(j, "horizonRange", 0, kMaxCells);
    c.mana = Int(j, "mana", 0, kMaxAmount);
    c.skillName = String(j, "skillName", "");
    c.descriptions = String(j, "descriptions", "");
}

}  // namespace Collection
