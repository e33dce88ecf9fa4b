#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Types.h"

namespace Collection {

/// One entry of the sequence of chests handed out for campaign victories.
struct ChestCircleConfig {
    int no = 0;
    std::string chestName;
    ChestType chestType = ChestType::Wooden;
};

struct ChestCircleCollection {
    std::vector<ChestCircleConfig> data;

    /// Entry `no` (from 0). Past the last entry the sequence starts over, so
    /// every victory has a chest; none only for an empty table or a negative index.
    std::optional<ChestCircleConfig> GetCurrentChest(int no) const {
        if (data.empty() || no < 0) return std::nullopt;
        return data[static_cast<size_t>(no) % data.size()];
    }
};

inline void from_json(const nlohmann::json& j, ChestCircleConfig& c) {
    j.at("no").get_to(c.no);
    c.chestName = j.value("chestName", std::string{});
    j.at("chestType").get_to(c.chestType);
}

inline void from_json(const nlohmann::json& j, ChestCircleCollection& c) {
    c.data = (j.is_object() ? j.at("data") : j).get<std::vector<ChestCircleConfig>>();
}

}  // namespace Collection
