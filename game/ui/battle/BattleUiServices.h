#pragma once
#include <optional>
#include <string>

#include "game/collection/HeroConfig.h"
#include "game/common/Types.h"

// The battle screens' links to the save data, tutorials, tables and the
// battle services, kept in one place.
namespace Ui::Battle::BattleUiServices {

// Save data.
int GetStageHighestLevel();
void SetStageHighestLevel();
int GetGem();
void AddGem(int gem);
/// The current tank's stored experience (0 when it is not owned).
int GetCurrentExperience();
void SetCurrentExperienceExp(int exp);
int GetMaxChest();
void SetMaxChests();
int GetCountChest();
/// Every chest slot holds a chest: a chest won now cannot be kept.
bool ChestSlotsFull();
void AddRandomChest(ChestType type, float timeCountDown);
void AddNewTank(int id);
int GetIdRaid();

/// The current tank's id and level row (level text and experience bar).
struct TankProgress {
    int id = 0;
    int level = 1;
    int exp = 0;
    Collection::HeroConfig row;
    bool found = false;
};
TankProgress CurrentTankProgress();

// Tutorials.
bool InGameTutorialIsClaimChest();
void FinishClaimChestTutorial();
void SetMainMenuTutorialUnlockTank();

// Battle services.
void EndPlayingGame(bool isWin, int level, GameType gameType);
/// The revived tank fights on: the stage runner withdraws the defeat (and wins
/// at once when the last enemy fell while the tank was down).
void ResumeBattleAfterRevive();
/// Plays the victory effect of the scene's effect service; false when there is none.
bool PlayWinVFX();
/// Mana ceiling (manaMax of the mana table's first record); 100 when the table is empty.
float ManaCeiling();

}  // namespace Ui::Battle::BattleUiServices
