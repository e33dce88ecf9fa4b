/*
 * Defines the vocabulary of analytics events: an event name, one parameter name and, for some
 * reports, a value from a fixed set. The numbers are positions in the name tables behind
 * ToString(), so a member and its table entry must be added or moved together.
 */
#pragma once
#include <string>

namespace Services::Analytics {

enum class AnalyticsEventName {
    interstitial_ad_error = 0,
    interstitial_ad_null = 1,
    rewarded_ad_error = 2,
    rewarded_ad_null = 3,
    interstitial_ad = 4,
    rewarded_ad = 5,
    campaign_total = 6,
    dungeon_total = 7,
    shop = 8,
    offline_reward = 9,
    chest_reward = 10,
    tutorial = 11,
    skill_use = 12,
    tank_level = 13,
    skill_level = 14,
    login = 15,
};

// Campaign and dungeon reports accept only total_start and the success, fail, revenge and duration
// members; AnalyticsInit drops the others there.
enum class AnalyticsEventParamName {
    ad_network = 0,
    total_open = 1,
    total_login = 2,
    total_start = 3,
    total_success = 4,
    total_fail = 5,
    total_finish = 6,
    total_use = 7,
    total_revenge_gem = 8,
    total_revenge_ads = 9,
    success_duration = 10,
    fail_duration = 11,
    shop_gem_purchase = 12,
    shop_gold_purchase = 13,
    shop_cash_purchase = 14,
    shop_ads = 15,
    open_common = 16,
    open_in_ads = 17,
    open_in_gem = 18,
    highest_level = 19,
};

// Used by advert and tutorial reports. Campaign, dungeon, shop and chest reports take their value
// as free text instead.
enum class AnalyticsEventParamValue {
    times = 0,
    buy_times = 1,
    chest = 2,
    gem = 3,
    gold = 4,
    skill_card = 5,
    tutorial_moving = 6,
    tutorial_switch_skill = 7,
    tutorial_timeout = 8,
    tutorial_claim_chest = 9,
    tutorial_open_chest = 10,
    tutorial_unlock_skill = 11,
    tutorial_upgrade_skill = 12,
    tutorial_tank = 13,
    tutorial_upgrade_tank = 14,
    tutorial_fight = 15,
    tutorial_unlock_dungeon = 16,
    tutorial_quest = 17,
};

/// Which tutorial a step belongs to.
enum class TutorialType { InGame = 0, MainMenu = 1 };

/// The member's name as text (empty for a value outside the enum).
std::string ToString(AnalyticsEventName v);
std::string ToString(AnalyticsEventParamName v);
std::string ToString(AnalyticsEventParamValue v);

}  // namespace Services::Analytics
