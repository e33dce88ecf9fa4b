/*
 * Reads boss skill records and converts skill kinds between numbers, names and EnemySkillType.
 * Both name tables are indexed by the enum's value, which ties their order to the enum's. A
 * record's skillName goes through the enum's own from_json by way of As, which rethrows its error
 * with the field's name.
 */
#include "game/collection/EnemySkillConfig.h"

#include <stdexcept>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

namespace {
// Entry i in both tables must name enum value i, and the literal 6 in the loops and range tests
// must match their length.
const char* const kSkillTypeNames[] = {"Slow", "Freeze", "Poison", "Splits", "Immortal", "Destroy"};
const char* const kSkillTypeLower[] = {"slow", "freeze", "poison", "splits", "immortal", "destroy"};
}  // namespace

const char* EnemySkillTypeName(EnemySkillType t) {
    int i = static_cast<int>(t);
    // An unknown value gives an empty string rather than null, so the result can always be used as
    // text.
    return i >= 0 && i < 6 ? kSkillTypeLower[i] : "";
}

void from_json(const nlohmann::json& j, EnemySkillType& v) {
    if (j.is_number_integer()) {
        const auto i = j.get<long long>();
        // Any other integer drops to the throw at the end, as does 2.0, which JSON holds as a
        // float.
        if (i >= 0 && i < 6) {
            v = static_cast<EnemySkillType>(i);
            return;
        }
    } else if (j.is_string()) {
        const auto s = j.get<std::string>();
        // Just two spellings match: "Freeze" and "freeze" both give 1, "FREEZE" throws.
        for (int i = 0; i < 6; ++i)
            if (s == kSkillTypeNames[i] || s == kSkillTypeLower[i]) {
                v = static_cast<EnemySkillType>(i);
                return;
            }
    }
    throw std::invalid_argument("bad skillName value " + j.dump());
}

void from_json(const nlohmann::json& j, EnemySkillConfig& c) {
    using namespace Fields;
    c.skillId = As<EnemySkillID>(j, "skillId");
    c.skillName = As<EnemySkillType>(j, "skillName");
    c.timeCooldown = Float(j, "timeCooldown", 0, kMaxSeconds);
    // The one number here that may be negative; absent, it reads as 0.
    c.effect = Float(j, "effect", -kMaxRatio, kMaxRatio, 0.0f);
    c.timeEffect = Float(j, "timeEffect", 0, kMaxSeconds, 0.0f);
    c.countEffect = Int(j, "countEffect", 0, kMaxTicks, 0);
    c.descriptions = String(j, "descriptions", "");
}

const EnemySkillCollection& EnemySkillCollection::Get() {
    return Catalogue::Get<EnemySkillCollection>(Utils::ResourcePathUtils::EnemySkill);
}

std::optional<EnemySkillConfig> EnemySkillCollection::GetBossConfigWithId(EnemySkillID id) const {
    for (const auto& r : data)
        if (r.skillId == id) return r;
    return std::nullopt;
}

}  // namespace Collection
