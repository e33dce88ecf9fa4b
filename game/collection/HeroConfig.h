#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// One level of a tank: combat numbers and the upgrade price.
struct HeroConfig {
    int level = 0;
    int atk = 0;
    float atkSpeed = 0;  // seconds between shots
    float hp = 0;
    int exp = 0;   // experience to upgrade from this level
    int gold = 0;  // coins to upgrade from this level
};

/// A tank's level table ("Collection/TankData/<id>").
struct HeroDataCollection {
    std::vector<HeroConfig> data;

    /// The shared level table ("Collection/hero_data_collection").
    static const HeroDataCollection& Get();
    /// The level table of tank `id`.
    static const HeroDataCollection& ForTank(int id);

    /// The row for `level`; levels missing from the table use its last row
    /// (a default row when the table is empty).
    HeroConfig GetDataByLevel(int level) const {
        for (const auto& r : data)
            if (r.level == level) return r;
        return data.empty() ? HeroConfig{} : data.back();
    }
};

void from_json(const nlohmann::json& j, HeroConfig& c);

}  // namespace Collection
