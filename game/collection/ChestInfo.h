#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/Types.h"

namespace Collection {

/// One chest kind: what its roll pays and how long its timer runs.
struct ChestInfo {
    int id = 0;
    std::string idName;     // display name
    std::string chestName;  // sprite / skin / analytics name
    ChestType chestType = ChestType::Wooden;
    int minGold = 0, maxGold = 0;              // [min, max)
    int minCardNumber = 0, maxCardNumber = 0;  // [min, max)
    float timeCountDown = 0;                   // seconds
    std::string chestInfo;                     // description
};

struct ChestCollection {
    std::vector<ChestInfo> data;

    /// The first record of that kind, or none.
    std::optional<ChestInfo> GetChestDataByType(ChestType type) const {
        for (const auto& r : data)
            if (r.chestType == type) return r;
        return std::nullopt;
    }
    /// The first record with that id; a missing id logs a configuration error.
    std::optional<ChestInfo> GetChestDataById(int id) const {
        for (const auto& r : data)
            if (r.id == id) return r;
        Engine::Log::Error(Engine::Log::Str("Chest table has no chest with id ", id));
        return std::nullopt;
    }
};

inline void from_json(const nlohmann::json& j, ChestInfo& c) {
    j.at("id").get_to(c.id);
    j.at("idName").get_to(c.idName);
    j.at("chestName").get_to(c.chestName);
    j.at("chestType").get_to(c.chestType);
    j.at("minGold").get_to(c.minGold);
    j.at("maxGold").get_to(c.maxGold);
    j.at("minCardNumber").get_to(c.minCardNumber);
    j.at("maxCardNumber").get_to(c.maxCardNumber);
    j.at("timeCountDown").get_to(c.timeCountDown);
    c.chestInfo = j.value("chestInfo", std::string{});
}

inline void from_json(const nlohmann::json& j, ChestCollection& c) {
    c.data = (j.is_object() ? j.at("data") : j).get<std::vector<ChestInfo>>();
}

}  // namespace Collection
