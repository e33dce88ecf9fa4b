#pragma once
// The save document: every record of the player's lasting progress.
// Default-constructed records hold empty values (0, false, empty lists), which is
// also what a member missing from a stored document reads as.
#include <array>
#include <optional>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/common/Types.h"

namespace UserData {

/// One skill card: id, level and cards collected towards the next level.
struct SkillConfig {
    int ID = 0;
    int Level = 0;
    int CurrentCard = 0;
    bool operator==(const SkillConfig&) const = default;
};

/// The three equipped slots in slot order; an empty optional is an empty slot.
using SkillSlots = std::array<std::optional<SkillConfig>, 3>;

struct SkillData {
    SkillSlots SkillEquipped;
    std::vector<SkillConfig> SkillCollected;
    std::vector<SkillConfig> SkillLock;
    bool operator==(const SkillData&) const = default;
};

struct StageLevel {
    int HighestLevel = 0;
    int CurrentLevel = 0;
    int CountEndGameTimes = 0;
    bool operator==(const StageLevel&) const = default;
};

/// One won chest waiting in a slot.
struct ChestData {
    int Id = 0;
    /// Seconds left on the timer at the moment TimeOff.
    float TimeClaim = 0;
    Collection::ChestType ChestType = Collection::ChestType::Wooden;
    /// UTC.
    Engine::DateTime TimeOff;
    bool operator==(const ChestData& o) const {
        return Id == o.Id && TimeClaim == o.TimeClaim && ChestType == o.ChestType && TimeOff == o.TimeOff &&
               TimeOff.Kind() == o.TimeOff.Kind();
    }
};

struct ChestCollect {
    int IdClicked = 0;
    std::vector<ChestData> Chest;
    int MaxChest = 0;
    bool operator==(const ChestCollect&) const = default;
};

struct Currency {
    int Gem = 0;
    int Coin = 0;
    bool operator==(const Currency&) const = default;
};

/// One owned tank.
struct Experience {
    int Id = 0;
    int Level = 0;
    int Exp = 0;
    bool operator==(const Experience&) const = default;
};

struct TankOwnedExperience {
    int ChooseId = 0;
    std::vector<Experience> TankExperiences;
    bool operator==(const TankOwnedExperience&) const = default;
};

struct LevelProgress {
    std::vector<int> LevelClaimed;
    bool operator==(const LevelProgress&) const = default;
};

struct DailyCheckinData {
    int CurrentDayCount = 0;
    /// UTC.
    Engine::DateTime LastDay;
    bool operator==(const DailyCheckinData& o) const {
        return CurrentDayCount == o.CurrentDayCount && LastDay == o.LastDay && LastDay.Kind() == o.LastDay.Kind();
    }
};

/// The save document, stored under "database".
struct DataBase {
    SkillData Skill;
    ::UserData::StageLevel StageLevel;
    ::UserData::ChestCollect ChestCollect;
    ::UserData::Currency Currency;
    TankOwnedExperience Experience;
    ::UserData::LevelProgress LevelProgress;
    ::UserData::DailyCheckinData DailyCheckinData;
    bool operator==(const DataBase&) const = default;
};

}  // namespace UserData
