/*
 * Defines the freeze skill's level records and reads them from JSON. The collection builds on
 * SkillTable and adds only Get(), which asks Catalogue for the table at the freeze skill's path.
 */
#pragma once
#include <string>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/collection/SkillTable.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

/// One level of the freeze skill.
struct FreezeSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    float dmgRating = 0;
    float timeDuration = 0;
    // Both ranges are whole numbers of grid cells, from 0 to 1000.
    int verticalRange = 0;
    int horizonRange = 0;
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroFreezeSkillCollection : SkillTable<FreezeSkillConfig> {
    /// The freeze skill's levels ("Collection/hero_freeze_skill_collection").
    static const HeroFreezeSkillCollection& Get() {
        return Catalogue::Get<HeroFreezeSkillCollection>(Utils::ResourcePathUtils::HeroFreezeSkill);
    }
};

// Being defined in a header, this must stay inline; otherwise several source files including it
// would each define it and linking would fail.
inline void from_json(const nlohmann::json& j, FreezeSkillConfig& c) {
    using namespace Fields;
    c.level = Int(j, "level", 0, kMaxLevel);
    c.timeCooldown = Float(j, "timeCooldown", 0, kMaxSeconds);
    c.dmgRating = Float(j, "dmgRating", 0, kMaxRatio);
    c.timeDuration = Float(j, "timeDuration", 0, kMaxSeconds);
    c.verticalRange = Int(j, "verticalRange", 0, kMaxCells);
    c.horizonRange = Int(j, "horizonRange", 0, kMaxCells);
    c.mana = Int(j, "mana", 0, kMaxAmount);
    // The texts may be absent and then read as empty; the numbers above are required.
    c.skillName = String(j, "skillName", "");
    c.descriptions = String(j, "descriptions", "");
}

}  // namespace Collection
