#include "game/core/BattlePlayerData.h"

// Stand-in until the save document's store is in the tree.
namespace Manager {
namespace {
int g_count = 0;
}
int BattlePlayerData::GetStageHighestLevel() { return 1; }
int BattlePlayerData::GetCurrentTankId() { return 0; }
int BattlePlayerData::GetCountEndGameTimes() { return g_count; }
void BattlePlayerData::SetCountEndGameTimes() { ++g_count; }
}  // namespace Manager
