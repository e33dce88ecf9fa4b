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

    /// The row for `level`; levels missing from the table use its last row
    /// (a default row when the table is empty).
    HeroConfig GetDataByLevel(int level) const {
        for (const auto& r : data)
            if (r.level == level) return r;
        return data.empty() ? HeroConfig{} : data.back();
    }
};

inline void from_json(const nlohmann::json& j, HeroConfig& c) {
    j.at("level").get_to(c.level);
    j.at("atk").get_to(c.atk);
    j.at("atkSpeed").get_to(c.atkSpeed);
    j.at("hp").get_to(c.hp);
    j.at("exp").get_to(c.exp);
    j.at("gold").get_to(c.gold);
}

inline void from_json(const nlohmann::json& j, HeroDataCollection& c) {
    c.data = (j.is_object() ? j.at("data") : j).get<std::vector<HeroConfig>>();
}

}  // namespace Collection
