#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// One tank of the tank identity table.
struct TankAssetInfo {
    int id = 0;             // selects the template and the level table
    std::string tankName;
    int levelUnlock = 0;    // granted when a stage of at least this number is won
    std::string description;
};

struct TankAssetCollection {
    std::vector<TankAssetInfo> data;

    std::optional<TankAssetInfo> GetTankWithId(int id) const {
        for (const auto& r : data)
            if (r.id == id) return r;
        return std::nullopt;
    }
};

inline void from_json(const nlohmann::json& j, TankAssetInfo& c) {
    j.at("id").get_to(c.id);
    j.at("tankName").get_to(c.tankName);
    j.at("levelUnlock").get_to(c.levelUnlock);
    c.description = j.value("description", std::string{});
}

inline void from_json(const nlohmann::json& j, TankAssetCollection& c) {
    c.data = (j.is_object() ? j.at("data") : j).get<std::vector<TankAssetInfo>>();
}

}  // namespace Collection
