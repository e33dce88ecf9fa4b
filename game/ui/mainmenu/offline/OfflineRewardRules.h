#pragma once
// Offline income: hourly rates of the tank in use's level, each amount capped,
// counted from the last collection on the local clock.
#include <optional>
#include <string>

#include "game/collection/OfflineRewardConfig.h"

namespace Ui::Offline {

struct OfflineAmounts {
    int exp = 0;
    int gold = 0;
    int card = 0;
    /// Something to collect: gold or cards (experience alone is not enough).
    bool claimable() const { return gold > 0 || card > 0; }
};

/// The record of tank level `level`; a level the table lacks takes the
/// nearest level below it that has one; none below either: no income.
std::optional<Collection::OfflineRewardConfig> OfflineConfigFor(int level);
/// The same for the tank in use.
std::optional<Collection::OfflineRewardConfig> CurrentOfflineConfig();
/// Hours since the last collection; 0 while the clock reads a time before it.
double OfflineHours();
/// floor(min(hours * rate, cap)) of each.
OfflineAmounts AmountsDue(const Collection::OfflineRewardConfig& config, double hours);
/// What the tank in use can collect now.
OfflineAmounts CurrentAmountsDue();
/// A rate as shown: "120/h", "6.5/h".
std::string RateText(float perHour);
/// "6h:0m" from an hour on, "45s" within the first minute of an hour, else "12m:5s".
std::string DisplayTime(double seconds);

}  // namespace Ui::Offline
