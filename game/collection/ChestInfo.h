#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// One chest kind: what its roll pays and how long its timer runs.
struct ChestInfo {
    int id = 0;
    std::string idName{};     // display name
    std::string chestName{};  // sprite / skin / analytics name
    ChestType chestType = ChestType::Wooden;
    int minGold = 0, maxGold = 0;              // [min, max)
    int minCardNumber = 0, maxCardNumber = 0;  // [min, max)
    float timeCountDown = 0;                   // seconds
    std::string chestInfo{};                     // description
};

struct ChestCollection {
    std::vector<ChestInfo> data;

    /// The chest kinds ("Collection/chest_collection").
    static const ChestCollection& Get();

    /// The first record of that kind, or none.
    std::optional<ChestInfo> GetChestDataByType(ChestType type) const;
    /// The first record with that id; a missing id logs a configuration error.
    std::optional<ChestInfo> GetChestDataById(int id) const;
};

/// A roll's lower bound above its upper bound is rejected.
void from_json(const nlohmann::json& j, ChestInfo& c);

}  // namespace Collection
