/*
 * Reads the creep table and finds a creep by its exact id, the first match winning. Movement paths
 * may be written as a number or a name.
 */
#include "game/collection/CreepConfig.h"

#include <stdexcept>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const CreepEnemyCollection& CreepEnemyCollection::Get() {
    return Catalogue::Get<CreepEnemyCollection>(Utils::ResourcePathUtils::MeleeEnemy);
}

std::optional<CreepConfig> CreepEnemyCollection::GetCreepById(const std::string& id) const {
    for (const auto& c : data)
        if (c.creepId == id) return c;
    return std::nullopt;
}

void from_json(const nlohmann::json& j, IdPath& v) {
    // Stays -1 unless one of the forms below matches, so wrong types, bad names and numbers out of
    // range all meet in the one throw.
    int n = -1;
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v >= 0 && v <= 7) n = static_cast<int>(v);
    } else if (j.is_string()) {
        const auto s = j.get<std::string>();
        // Exactly two characters: "P3" gives '3' - '0' = 3, while "p3", "P8" and "P10" are
        // refused.
        if (s.size() == 2 && s[0] == 'P' && s[1] >= '0' && s[1] <= '7') n = s[1] - '0';
    }
    if (n < 0 || n > 7) throw std::invalid_argument("idPath must be 0..7 or \"P0\"..\"P7\", got " + j.dump());
    v = static_cast<IdPath>(n);
}

// Apart from creepId, each field passes its current value as the fallback.
void from_json(const nlohmann::json& j, CreepConfig& c) {
    using namespace Fields;
    c.creepId = String(j, "creepId");
    c.baseHp = Float(j, "baseHp", 0, kMaxStat, c.baseHp);
    c.baseAtk = Float(j, "baseAtk", 0, kMaxStat, c.baseAtk);
    c.type = String(j, "type", c.type);
    c.rangeAtk = Float(j, "rangeAtk", 0, kMaxCells, c.rangeAtk);
    c.atkSpeed = Float(j, "atkSpeed", 0, 3600, c.atkSpeed);
    c.movingSpeed = Float(j, "movingSpeed", 0, 1000, c.movingSpeed);
    c.idPath = As<IdPath>(j, "idPath", c.idPath);
    c.exp = Int(j, "exp", 0, kMaxAmount, c.exp);
}

}  // namespace Collection
