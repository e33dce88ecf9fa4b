#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// One day of the check-in calendar.
struct DailyReward {
    int day = 0;
    std::string rewardName;  // picture in the calendar's atlas
    RewardType rewardType = RewardType::Gold;
    int idReward = 0;  // chest id, skill id or tank id
    int value = 0;     // gold, gems or cards; shown when above 1
};

/// The calendar ("Collection/daily_reward_collection"): records 0..5 are days
/// 1 to 6 and the last record is day 7.
struct DailyCheckinCollection {
    std::vector<DailyReward> data;

    static const DailyCheckinCollection& Get();

    /// The calendar needs seven days.
    std::string Check() const;
};

void from_json(const nlohmann::json& j, DailyReward& c);

}  // namespace Collection
