#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// One entry of the sequence of chests handed out for campaign victories.
struct ChestCircleConfig {
    int no = 0;
    std::string chestName;
    ChestType chestType = ChestType::Wooden;
};

struct ChestCircleCollection {
    std::vector<ChestCircleConfig> data;

    /// The victory chest sequence ("Collection/chest_circle_collection").
    static const ChestCircleCollection& Get();

    /// Entry `no` (from 0). Past the last entry the sequence starts over, so
    /// every victory has a chest; none only for an empty table or a negative index.
    std::optional<ChestCircleConfig> GetCurrentChest(int no) const {
        if (data.empty() || no < 0) return std::nullopt;
        return data[static_cast<size_t>(no) % data.size()];
    }
};

void from_json(const nlohmann::json& j, ChestCircleConfig& c);

}  // namespace Collection
