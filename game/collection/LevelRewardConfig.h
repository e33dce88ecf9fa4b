#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// A campaign milestone: the chest granted once the stage reaches `levelReach`.
struct LevelRewardConfig {
    int levelReach = 0;  // also the key of a claimed milestone
    std::string rewardName;
    ChestType rewardType = ChestType::Wooden;
};

/// The milestones ("Collection/level_progress_reward_collection").
struct LevelRewardCollection {
    std::vector<LevelRewardConfig> data;

    static const LevelRewardCollection& Get();

    /// Milestones with min < levelReach <= max, in table order.
    std::vector<LevelRewardConfig> GetRewardBetweenTwoLevel(int min, int max) const {
        std::vector<LevelRewardConfig> out;
        for (const auto& r : data)
            if (r.levelReach > min && r.levelReach <= max) out.push_back(r);
        return out;
    }
};

void from_json(const nlohmann::json& j, LevelRewardConfig& c);

}  // namespace Collection
