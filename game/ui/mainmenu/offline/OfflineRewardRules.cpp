/*
 * Turns the player's level and the time since the last collection into amounts and display texts.
 * CurrentAmountsDue joins the steps: it picks the rate record, measures the hours and caps each
 * product. Nothing is stored here.
 */
#include "game/ui/mainmenu/offline/OfflineRewardRules.h"

#include <algorithm>
#include <cmath>

#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/userdata/OfflineRewardDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Offline {

std::optional<Collection::OfflineRewardConfig> OfflineConfigFor(int level) {
    const auto& table = Collection::OfflineRewardCollection::Get();
    if (auto exact = table.GetOfflineRewardByLevel(level)) return exact;
    std::optional<Collection::OfflineRewardConfig> below;
    // With records for levels 1, 5 and 10, level 7 keeps 1, then replaces it with 5. The table
    // need not be sorted.
    for (const auto& r : table.data)
        if (r.level < level && (!below || r.level > below->level)) below = r;
    return below;
}

std::optional<Collection::OfflineRewardConfig> CurrentOfflineConfig() {
    return OfflineConfigFor(UserData::UserDataBase::GetCurrentExperienceLevel());
}

double OfflineHours() {
    const double hours = (Engine::DateTime::Now() - UserData::OfflineRewardDataBase::GetTimeOff()).TotalHours();
    return std::max(hours, 0.0);
}

OfflineAmounts AmountsDue(const Collection::OfflineRewardConfig& c, double hours) {
    auto due = [hours](float rate, float cap) {
        // The cap limits the amount, not the hours: 5 hours at 2.5 give 12 under a cap of 20, but
        // 10 under a cap of 10.
        return static_cast<int>(std::floor(std::min(hours * rate, static_cast<double>(cap))));
    };
    return {due(c.expPerHour, c.maxExp), due(c.goldPerHour, c.maxGold), due(c.cardPerHour, c.maxCard)};
}

OfflineAmounts CurrentAmountsDue() {
    const auto config = CurrentOfflineConfig();
    return config ? AmountsDue(*config, OfflineHours()) : OfflineAmounts{};
}

std::string RateText(float perHour) { return ::Ui::TankMenu::FormatStat(perHour) + "/h"; }

std::string DisplayTime(double seconds) {
    // Fractions are dropped: 3725.9 reads "1h:2m", and 60 reads "1m:0s".
    const long long t = static_cast<long long>(std::max(seconds, 0.0));
    if (t >= 3600) return std::to_string(t / 3600) + "h:" + std::to_string(t % 3600 / 60) + "m";
    if (t % 3600 < 60) return std::to_string(t % 60) + "s";
    return std::to_string(t % 3600 / 60) + "m:" + std::to_string(t % 60) + "s";
}

}  // namespace Ui::Offline
