#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Collection {

/// One raid: its boss, when it unlocks and opens, how often it may be fought
/// and the chest it pays.
struct DungeonConfig {
    int id = 0;
    std::string nameID{};
    int levelUnlock = 0;  // unlocked when the highest stage reached is at least this
    std::string bossID{};   // boss table key and boss template name
    int turnAttackPerDay = 0;
    int resetTime = 0;
    int rewardID = 0;  // chest id paid on victory
    int rewardValue = 0;
    int extraTurn = 0;  // paid raids per day beyond the free ones
    int extraPayGem = 0;
    int extraDayAds = 0;
    int openTime = 0;  // open while openTime <= hour < endTime, hours 0..23
    int endTime = 0;
    std::string description{};
    std::string dungeonName{};
    float bossHpRatio = 1;   // the raid boss's health over its boss table record
    float bossAtkRatio = 1;  // likewise its attack
};

/// The raid table ("Collection/dungeon_collection"); lookups keep table order.
struct DungeonCollection {
    std::vector<DungeonConfig> data;

    static const DungeonCollection& Get();

    std::optional<DungeonConfig> GetDungeonById(int id) const;
    /// Raids with levelUnlock <= level.
    std::vector<DungeonConfig> GetDungeonOpened(int level) const;
    /// Raids with levelUnlock > level.
    std::vector<DungeonConfig> GetDungeonClosed(int level) const;
};

/// Hours must lie within 0..23 with openTime before endTime.
void from_json(const nlohmann::json& j, DungeonConfig& c);

}  // namespace Collection
