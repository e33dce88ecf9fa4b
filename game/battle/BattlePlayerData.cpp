/*
 * Forwards each call straight to UserDataBase and keeps no copy, so a read during battle asks the
 * save data afresh.
 */
#include "game/battle/BattlePlayerData.h"

#include "game/userdata/UserDataBase.h"

namespace Manager {

int BattlePlayerData::GetStageHighestLevel() { return UserData::UserDataBase::GetStageHighestLevel(); }
int BattlePlayerData::GetCurrentTankId() { return UserData::UserDataBase::GetCurrentTankId(); }
int BattlePlayerData::GetCountEndGameTimes() { return UserData::UserDataBase::GetCountEndGameTimes(); }
void BattlePlayerData::SetCountEndGameTimes() { UserData::UserDataBase::SetCountEndGameTimes(); }

}  // namespace Manager
