#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// Mana rules of the battle (the first record of the mana table is used).
struct ManaConfig {
    int manaPerShot = 0;  // per normal bullet fired
    int manaPerHurt = 0;  // per hit taken
    int manaMax = 0;      // ceiling
};

struct StaticManaValueCollection {
    std::vector<ManaConfig> data;
};

inline void from_json(const nlohmann::json& j, ManaConfig& c) {
    j.at("manaPerShot").get_to(c.manaPerShot);
    j.at("manaPerHurt").get_to(c.manaPerHurt);
    j.at("manaMax").get_to(c.manaMax);
}

inline void from_json(const nlohmann::json& j, StaticManaValueCollection& c) {
    c.data = (j.is_object() ? j.at("data") : j).get<std::vector<ManaConfig>>();
}

}  // namespace Collection
