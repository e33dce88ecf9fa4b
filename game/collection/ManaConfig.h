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

    /// The mana table ("Collection/static_mana_collection").
    static const StaticManaValueCollection& Get();
};

void from_json(const nlohmann::json& j, ManaConfig& c);

}  // namespace Collection
