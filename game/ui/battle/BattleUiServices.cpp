/*
 * Forwards the battle screens' requests to the save data, tutorials, tables and battle services,
 * so the screens need not depend on those directly. It keeps no state of its own: each call reads
 * or writes the underlying store at that moment. Where a tank, table record or scene service may
 * be absent, the function returns a default or does nothing.
 */
#include "game/ui/battle/BattleUiServices.h"

#include "game/collection/HeroConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/battle/StageManager.h"
#include "game/battle/TimeCounter.h"
#include "game/vfx/VFXInit.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Battle::BattleUiServices {

using UserData::UserDataBase;

int GetStageHighestLevel() { return UserDataBase::GetStageHighestLevel(); }
void SetStageHighestLevel() { UserDataBase::SetStageHighestLevel(); }
int GetGem() { return UserDataBase::GetGem(); }
void AddGem(int gem) { UserDataBase::AddGem(gem); }
// The store can answer with a negative number, which would otherwise show up in sums and texts; it
// is turned into 0 here.
int GetCurrentExperience() {
    int exp = UserDataBase::GetCurrentExperience();
    return exp < 0 ? 0 : exp;
}
void SetCurrentExperienceExp(int exp) { UserDataBase::SetCurrentExperienceExp(exp); }
int GetMaxChest() { return UserDataBase::GetMaxChest(); }
void SetMaxChests() { UserDataBase::SetMaxChests(); }
int GetCountChest() { return UserDataBase::GetCountChest(); }
// Compares with >= so that a save holding more than four chests also counts as full.
bool ChestSlotsFull() {
    constexpr int kChestSlots = 4;  // the save keeps at most this many chests
    return GetCountChest() >= kChestSlots;
}
void AddRandomChest(ChestType type, float timeCountDown) { UserDataBase::AddRandomChest(type, timeCountDown); }
void AddNewTank(int id) { UserDataBase::AddNewTank(id); }
int GetIdRaid() { return UserData::DungeonDataBase::GetIdRaid(); }

// Returns a snapshot, so experience added afterwards does not appear in it; call again to see the
// change. With no current tank the defaults stay, level 1 and found false, so check found before
// using the id or the row.
TankProgress CurrentTankProgress() {
    TankProgress p;
    auto* tank = UserDataBase::GetCurrentTank();
    if (!tank) return p;
    p.found = true;
    p.id = tank->Id;
    p.level = tank->Level;
    p.exp = tank->Exp;
    // The id chooses the tank's own table and the level then chooses the row in it.
    p.row = Collection::HeroDataCollection::ForTank(tank->Id).GetDataByLevel(tank->Level);
    return p;
}

bool InGameTutorialIsClaimChest() {
    return UserData::TutorialDataBase::GetTutorialInGame() == UserData::TutorialInGameType::ClaimChest;
}
// Setting None makes InGameTutorialIsClaimChest answer false from then on.
void FinishClaimChestTutorial() { UserData::TutorialDataBase::SetTutorialInGame(UserData::TutorialInGameType::None); }
void SetMainMenuTutorialUnlockTank() {
    UserData::TutorialDataBase::SetTutorialMainMenu(UserData::TutorialMainMenuType::UnlockTank);
}

// Without a TimeCounter in the scene the result is dropped silently.
void EndPlayingGame(bool isWin, int level, GameType gameType) {
    if (auto* counter = Manager::TimeCounter::Instance()) counter->EndPlayingGame(isWin, level, gameType);
}

void ResumeBattleAfterRevive() { Manager::StageManager::ResumeAfterRevive(); }

bool PlayWinVFX() {
    auto* vfx = VFX::VFXInit::Instance();
    if (!vfx) return false;
    vfx->PlayWinVFX();
    return true;
}

// The empty check has to come before front(), which must not be called on an empty list. Only the
// first record counts; later ones are ignored.
float ManaCeiling() {
    auto table = Collection::StaticManaValueCollection::Get();
    if (table.data.empty()) return 100;
    return static_cast<float>(table.data.front().manaMax);
}

}  // namespace Ui::Battle::BattleUiServices
