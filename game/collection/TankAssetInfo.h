#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// One tank of the tank identity table.
struct TankAssetInfo {
    int id = 0;  // selects the template and the level table
    std::string tankName;
    int levelUnlock = 0;  // granted when a stage of at least this number is won
    std::string description;
};

struct TankAssetCollection {
    std::vector<TankAssetInfo> data;

    /// The tank catalogue ("Collection/tank_identify_collection").
    static const TankAssetCollection& Get();

    std::optional<TankAssetInfo> GetTankWithId(int id) const {
        for (const auto& r : data)
            if (r.id == id) return r;
        return std::nullopt;
    }
};

void from_json(const nlohmann::json& j, TankAssetInfo& c);

}  // namespace Collection
