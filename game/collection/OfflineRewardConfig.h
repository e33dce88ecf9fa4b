#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// Offline income of one tank level: hourly rates and the caps of the amounts due.
struct OfflineRewardConfig {
    int level = 0;
    float goldPerHour = 0;
    float expPerHour = 0;
    float cardPerHour = 0;
    float maxGold = 0;
    float maxExp = 0;
    float maxCard = 0;
};

/// The offline income table ("Collection/offline_reward_collection").
struct OfflineRewardCollection {
    std::vector<OfflineRewardConfig> data;

    static const OfflineRewardCollection& Get();

    /// The first record of that tank level, or none.
    std::optional<OfflineRewardConfig> GetOfflineRewardByLevel(int level) const {
        for (const auto& r : data)
            if (r.level == level) return r;
        return std::nullopt;
    }
};

void from_json(const nlohmann::json& j, OfflineRewardConfig& c);

}  // namespace Collection
