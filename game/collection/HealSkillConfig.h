/*
 * Defines the heal skill's level records, their JSON reader and a SkillTable-based collection
 * fetched through Catalogue.
 */
#pragma once
#include <string>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/collection/SkillTable.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

/// One level of the heal skill.
struct HealSkillConfig {
    int level = 0;
    float timeCooldown = 0;
    // A fraction, not a percentage: 0.25 restores a quarter of maximum health. The reader accepts
    // up to 1000, so values above 1 load too.
    float effectRating = 0;  // fraction of maximum health restored
    int mana = 0;
    std::string skillName;
    std::string descriptions;
};

struct HeroHealSkillCollection : SkillTable<HealSkillConfig> {
    /// The heal skill's levels ("Collection/hero_heal_skill_collection").
    static const HeroHealSkillCollection& Get() {
        return Catalogue::Get<HeroHealSkillCollection>(Utils::ResourcePathUtils::HeroHealSkill);
    }
};

// Must stay in the namespace of HealSkillConfig, because the JSON library finds it by the
// argument's type.
inline void from_json(const nlohmann::json& j, HealSkillConfig& c) {
    using namespace Fields;
    c.level = Int(j, "level", 0, kMaxLevel);
    c.timeCooldown = Float(j, "timeCooldown", 0, kMaxSeconds);
    c.effectRating = Float(j, "effectRating", 0, kMaxRatio);
    c.mana = Int(j, "mana", 0, kMaxAmount);
    c.skillName = String(j, "skillName", "");
    c.descriptions = String(j, "descriptions", "");
}

}  // namespace Collection
