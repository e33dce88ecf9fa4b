/*
 * Turns the three analytics enums into the text that is sent with events. Each ToString() overload
 * keeps a table ordered like its enum and lets Name() do the range check and lookup.
 */
#include "game/services/analytics/AnalyticsEnums.h"

#include <array>

namespace Services::Analytics {
namespace {
// N comes from the table's declared size. With the 16 event names, 5 gives "rewarded_ad", while 16
// or -1 gives an empty string. The negative test comes first because the cast to size_t would turn
// -1 into a huge index.
template <size_t N>
std::string Name(const std::array<const char*, N>& names, int v) {
    return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : "";
}
}  // namespace

std::string ToString(AnalyticsEventName v) {
    // The declared size must equal the number of names: a size that is too large leaves null
    // pointers at the end, which Name() cannot turn into a string.
    static const std::array<const char*, 16> names = {
        "interstitial_ad_error", "interstitial_ad_null", "rewarded_ad_error", "rewarded_ad_null",
        "interstitial_ad",       "rewarded_ad",          "campaign_total",    "dungeon_total",
        "shop",                  "offline_reward",       "chest_reward",      "tutorial",
        "skill_use",             "tank_level",           "skill_level",       "login"};
    return Name(names, static_cast<int>(v));
}

std::string ToString(AnalyticsEventParamName v) {
    // Entry 10 must stay "success_duration" because that member has the value 10; inserting a name
    // in the middle shifts the later ones.
    static const std::array<const char*, 20> names = {
        "ad_network",         "total_open",        "total_login",        "total_start",        "total_success",
        "total_fail",         "total_finish",      "total_use",          "total_revenge_gem",  "total_revenge_ads",
        "success_duration",   "fail_duration",     "shop_gem_purchase",  "shop_gold_purchase", "shop_cash_purchase",
        "shop_ads",           "open_common",       "open_in_ads",        "open_in_gem",        "highest_level"};
    return Name(names, static_cast<int>(v));
}

std::string ToString(AnalyticsEventParamValue v) {
    static const std::array<const char*, 18> names = {
        "times",                  "buy_times",            "chest",                  "gem",
        "gold",                   "skill_card",           "tutorial_moving",        "tutorial_switch_skill",
        "tutorial_timeout",       "tutorial_claim_chest", "tutorial_open_chest",    "tutorial_unlock_skill",
        "tutorial_upgrade_skill", "tutorial_tank",        "tutorial_upgrade_tank",  "tutorial_fight",
        "tutorial_unlock_dungeon", "tutorial_quest"};
    return Name(names, static_cast<int>(v));
}

}  // namespace Services::Analytics
