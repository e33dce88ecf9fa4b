#pragma once
// The small documents beside the save document: sound switches, tutorial
// progress, offline-income time and the raid allowance.
#include <vector>

#include "engine/time/DateTime.h"

namespace UserData {

/// Stored under "sound".
struct SoundAndMusic {
    bool sound = false;
    bool music = false;
    bool operator==(const SoundAndMusic&) const = default;
};

enum class TutorialInGameType { None = 0, Moving = 1, Skill = 2, Timeout = 3, ClaimChest = 4, FirstPlay = 5 };
enum class TutorialMainMenuType {
    None = 0,
    OpenChest = 1,
    UnlockSkill = 2,
    UnlockDungeon = 3,
    Quest = 4,
    FirstPlay = 5,
    Tank = 6,
    Fight = 7,
    UnlockTank = 8,
    UpgradeSkill = 9,
    UpgradeTank = 10,
};
/// Names the two tutorial tracks; not stored.
enum class TutorialType { InGame = 0, MainMenu = 1 };

/// Stored under "Tutorial".
struct TutorialData {
    TutorialInGameType dataInGame = TutorialInGameType::None;
    TutorialMainMenuType dataMainMenu = TutorialMainMenuType::None;
    bool operator==(const TutorialData&) const = default;
};

/// Stored under "OfflineReward". TimeOff is local time.
struct OfflineRewardData {
    Engine::DateTime TimeOff;
    bool operator==(const OfflineRewardData& o) const {
        return TimeOff == o.TimeOff && TimeOff.Kind() == o.TimeOff.Kind();
    }
};

/// One raid's allowance for the current day.
struct DungeonDataConfig {
    int countRaid = 0;
    int idDungeonRaid = 0;
    /// Local time of the last check.
    Engine::DateTime LastTime{};
    bool canPlay = false;
    bool operator==(const DungeonDataConfig& o) const {
        return countRaid == o.countRaid && idDungeonRaid == o.idDungeonRaid && LastTime == o.LastTime &&
               LastTime.Kind() == o.LastTime.Kind() && canPlay == o.canPlay;
    }
};

/// Stored under "Dungeon".
struct DungeonData {
    std::vector<DungeonDataConfig> dungeonData;
    int idDungeonRaid = 0;
    bool operator==(const DungeonData&) const = default;
};

}  // namespace UserData
