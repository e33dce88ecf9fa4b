#pragma once

namespace Manager {

/// The player data the battle runner reads and writes (stage reached, tank,
/// finished-battle counter), taken from the save document.
struct BattlePlayerData {
    static int GetStageHighestLevel();
    static int GetCurrentTankId();
    static int GetCountEndGameTimes();
    /// Adds one to the finished-battle counter and saves.
    static void SetCountEndGameTimes();
};

}  // namespace Manager
