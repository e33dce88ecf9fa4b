/*
 * Turns rows of the boss table into BossConfig records and finds a boss by id. The JSON library
 * calls the from_json overloads while a row is read, and the three enum overloads share EnumFrom.
 * A fault leaves as an exception, so the table parser that asked for the row decides what is lost.
 */
#include "game/collection/BossConfig.h"

#include <stdexcept>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

namespace {

// Reads an enum from its number or from one of its names.
template <typename E, size_t N>
E EnumFrom(const nlohmann::json& j, const char* const (&names)[N], const char* what) {
    // Only whole numbers count here: 1.0 is a floating-point value in the JSON library and ends in
    // the throw.
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // The range is checked before the cast, so no value without an enumerator gets through.
        // For the six skills, 5 gives S6 and 6 is refused.
        if (v >= 0 && v < static_cast<long long>(N)) return static_cast<E>(v);
    } else if (j.is_string()) {
        const auto s = j.get<std::string>();
        // Names must match exactly, including case.
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) return static_cast<E>(i);
    }
    throw std::invalid_argument(std::string("bad ") + what + " value " + j.dump());
}

// A name's position here becomes the enum value, so these lists must keep the order and length of
// their enums.
const char* const kBossTypes[] = {"Melee", "Range"};
const char* const kSkillIds[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
const char* const kPathIds[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"};

}  // namespace

void from_json(const nlohmann::json& j, BossType& v) { v = EnumFrom<BossType>(j, kBossTypes, "bossType"); }
void from_json(const nlohmann::json& j, EnemySkillID& v) { v = EnumFrom<EnemySkillID>(j, kSkillIds, "skillId"); }
void from_json(const nlohmann::json& j, PathId& v) { v = EnumFrom<PathId>(j, kPathIds, "pathId"); }

void from_json(const nlohmann::json& j, BossConfig& c) {
    using namespace Fields;
    c.bossId = String(j, "bossId");
    c.bossType = As<BossType>(j, "bossType", c.bossType);
    c.baseHp = Float(j, "baseHp", 0, kMaxStat);
    c.baseAtk = Float(j, "baseAtk", 0, kMaxStat);
    c.moveSpeed = Float(j, "moveSpeed", 0, 1000, 0.0f);
    c.atkSpeed = Float(j, "atkSpeed", 0, 3600);
    c.skillId = As<EnemySkillID>(j, "skillId");
    c.skillDetail = String(j, "skillDetail", "");
    c.pathId = As<PathId>(j, "pathId");
    c.exp = Int(j, "exp", 0, kMaxAmount, 0);
}

const BossDataCollection& BossDataCollection::Get() {
    return Catalogue::Get<BossDataCollection>(Utils::ResourcePathUtils::BossData);
}

// With duplicate ids the first row wins. The caller gets a copy.
std::optional<BossConfig> BossDataCollection::GetBossConfigWithId(const std::string& id) const {
    for (const auto& r : data)
        if (r.bossId == id) return r;
    return std::nullopt;
}

}  // namespace Collection
