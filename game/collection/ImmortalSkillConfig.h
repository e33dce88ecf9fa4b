/*
 * Defines the immortality skill's level records and reads them from JSON, with a SkillTable-based
 * collection that Catalogue supplies on request.
 */
#pragma once
#include <string>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/collection/SkillTable.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

/// One level of the immortality skill.
struct ImmortalSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    // Kept apart from timeCooldown, and the reader does not compare the two, so a duration longer
    // than the cooldown loads.
    float timeDuration = 0;  // seconds of immortality
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroImmortalSkillCollection : SkillTable<ImmortalSkillConfig> {
    /// The immortality skill's levels ("Collection/hero_immortal_skill_collection").
    static const HeroImmortalSkillCollection& Get() {
        return Catalogue::Get<HeroImmortalSkillCollection>(Utils::ResourcePathUtils::HeroImmortalSkill);
    }
};

inline void from_json(const nlohmann::json& j, ImmortalSkillConfig& c) {
    using namespace Fields;
    // Fields are read in this order and the first bad one throws, leaving the later ones at their
    // previous values.
    c.level = Int(j, "level", 0, kMaxLevel);
    c.timeCooldown = Float(j, "timeCooldown", 0, kMaxSeconds);
    c.timeDuration = Float(j, "timeDuration", 0, kMaxSeconds);
    c.mana = Int(j, "mana", 0, kMaxAmount);
    c.skillName = String(j, "skillName", "");
    c.descriptions = String(j, "descriptions", "");
}

}  // namespace Collection
