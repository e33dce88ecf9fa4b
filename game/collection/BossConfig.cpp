#include "game/collection/BossConfig.h"

#include <stdexcept>

namespace Collection {

namespace {

// Reads an enum from its number or from one of its names.
template <typename E, size_t N>
E EnumFrom(const nlohmann::json& j, const char* const (&names)[N], const char* what) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v < static_cast<int>(N)) return static_cast<E>(v);
    } else if (j.is_string()) {
        const auto s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) return static_cast<E>(i);
    }
    throw std::invalid_argument(std::string("bad ") + what + " value " + j.dump());
}

const char* const kBossTypes[] = {"Melee", "Range"};
const char* const kSkillIds[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
const char* const kPathIds[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"};

}  // namespace

void from_json(const nlohmann::json& j, BossType& v) { v = EnumFrom<BossType>(j, kBossTypes, "bossType"); }
void from_json(const nlohmann::json& j, EnemySkillID& v) { v = EnumFrom<EnemySkillID>(j, kSkillIds, "skillId"); }
void from_json(const nlohmann::json& j, PathId& v) { v = EnumFrom<PathId>(j, kPathIds, "pathId"); }

void from_json(const nlohmann::json& j, BossConfig& c) {
    j.at("bossId").get_to(c.bossId);
    if (j.contains("bossType")) j.at("bossType").get_to(c.bossType);
    j.at("baseHp").get_to(c.baseHp);
    j.at("baseAtk").get_to(c.baseAtk);
    c.moveSpeed = j.value("moveSpeed", 0.0f);
    j.at("atkSpeed").get_to(c.atkSpeed);
    j.at("skillId").get_to(c.skillId);
    c.skillDetail = j.value("skillDetail", std::string());
    j.at("pathId").get_to(c.pathId);
    c.exp = j.value("exp", 0);
}

void from_json(const nlohmann::json& j, BossDataCollection& c) { j.at("data").get_to(c.data); }

std::optional<BossConfig> BossDataCollection::GetBossConfigWithId(const std::string& id) const {
    for (const auto& r : data)
        if (r.bossId == id) return r;
    return std::nullopt;
}

}  // namespace Collection
