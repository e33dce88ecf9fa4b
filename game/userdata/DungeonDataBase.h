#pragma once
#include "game/userdata/SmallDocuments.h"

namespace UserData {

/// Store of the raid allowance ("Dungeon").
class DungeonDataBase {
public:
    static void Load();
    static void Save();
    /// First entry of the selected raid, or nullptr.
    static DungeonDataConfig* GetDungeonDataConfig();
    static int GetIdRaid();
    /// Counts one raid of the selected raid; saves.
    static void SetTimeRaid();
    static void SetIdDungeonRaid(int id);
    static DungeonData& GetDungeonData();
    static void SetDungeonData(const DungeonData& data);
    /// Replaces the first entry with the same raid id and saves; nothing if none.
    static void SetDungeonById(const DungeonDataConfig& config);
    static void Unload();
};

}  // namespace UserData
