#include "game/collection/EnemySkillConfig.h"

#include <stdexcept>

namespace Collection {

namespace {
const char* const kSkillTypeNames[] = {"Slow", "Freeze", "Poison", "Splits", "Immortal", "Destroy"};
const char* const kSkillTypeLower[] = {"slow", "freeze", "poison", "splits", "immortal", "destroy"};
}  // namespace

const char* EnemySkillTypeName(EnemySkillType t) {
    int i = static_cast<int>(t);
    return i >= 0 && i < 6 ? kSkillTypeLower[i] : "";
}

void from_json(const nlohmann::json& j, EnemySkillType& v) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i >= 0 && i < 6) {
            v = static_cast<EnemySkillType>(i);
            return;
        }
    } else if (j.is_string()) {
        const auto s = j.get<std::string>();
        for (int i = 0; i < 6; ++i)
            if (s == kSkillTypeNames[i] || s == kSkillTypeLower[i]) {
                v = static_cast<EnemySkillType>(i);
                return;
            }
    }
    throw std::invalid_argument("bad skillName value " + j.dump());
}

void from_json(const nlohmann::json& j, EnemySkillConfig& c) {
    j.at("skillId").get_to(c.skillId);
    j.at("skillName").get_to(c.skillName);
    j.at("timeCooldown").get_to(c.timeCooldown);
    c.effect = j.value("effect", 0.0f);
    c.timeEffect = j.value("timeEffect", 0.0f);
    c.countEffect = j.value("countEffect", 0);
    c.descriptions = j.value("descriptions", std::string());
}

void from_json(const nlohmann::json& j, EnemySkillCollection& c) { j.at("data").get_to(c.data); }

std::optional<EnemySkillConfig> EnemySkillCollection::GetBossConfigWithId(EnemySkillID id) const {
    for (const auto& r : data)
        if (r.skillId == id) return r;
    return std::nullopt;
}

}  // namespace Collection
