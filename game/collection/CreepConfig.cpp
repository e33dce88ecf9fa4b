#include "game/collection/CreepConfig.h"

#include <stdexcept>

namespace Collection {

std::optional<CreepConfig> CreepEnemyCollection::GetCreepById(const std::string& id) const {
    for (const auto& c : data)
        if (c.creepId == id) return c;
    return std::nullopt;
}

void from_json(const nlohmann::json& j, IdPath& v) {
    int n = -1;
    if (j.is_number_integer()) {
        n = j.get<int>();
    } else if (j.is_string()) {
        const auto s = j.get<std::string>();
        if (s.size() == 2 && s[0] == 'P' && s[1] >= '0' && s[1] <= '7') n = s[1] - '0';
    }
    if (n < 0 || n > 7) throw std::invalid_argument("idPath must be 0..7 or \"P0\"..\"P7\", got " + j.dump());
    v = static_cast<IdPath>(n);
}

namespace {
template <class T>
void Optional(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

void from_json(const nlohmann::json& j, CreepConfig& c) {
    if (!j.is_object()) throw std::invalid_argument("a creep record must be an object");
    j.at("creepId").get_to(c.creepId);
    Optional(j, "baseHp", c.baseHp);
    Optional(j, "baseAtk", c.baseAtk);
    Optional(j, "type", c.type);
    Optional(j, "rangeAtk", c.rangeAtk);
    Optional(j, "atkSpeed", c.atkSpeed);
    Optional(j, "movingSpeed", c.movingSpeed);
    Optional(j, "idPath", c.idPath);
    Optional(j, "exp", c.exp);
}

void from_json(const nlohmann::json& j, CreepEnemyCollection& c) { j.at("data").get_to(c.data); }

}  // namespace Collection
