/*
 * Answers the questions of the tank tab from the level tables and the player's saved tanks and
 * coins, without changing either. The upgrade checks compare experience and coins with the row of
 * the present level. The power functions build on each other: TankPower rates one level,
 * LevelReaching searches the levels with it, and PowerAgainstTankInUse turns both into a sentence.
 */
#include "game/ui/mainmenu/tank/TankRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/collection/TankAssetInfo.h"
#include "game/gameplay/player/TankModels.h"
#include "game/ui/NumberFormat.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::TankMenu {

// Levels count from 1, so with ten rows level 9 can still rise and level 10 cannot. An empty table
// makes any owned level the maximum.
bool IsMaxLevel(int tankId, int level) {
    return level >= static_cast<int>(Collection::HeroDataCollection::ForTank(tankId).data.size());
}

bool CheckCanUpgradePerId(int id) {
    const auto* tank = UserData::UserDataBase::GetExpTankById(id);
    // No record means the tank is not owned. The level test comes before the row lookup, so a tank
    // at its maximum is refused whatever its last row costs.
    if (!tank || IsMaxLevel(id, tank->Level)) return false;
    const auto row = Collection::HeroDataCollection::ForTank(id).GetDataByLevel(tank->Level);
    // Exact amounts are enough for both costs.
    return UserData::UserDataBase::GetCoin() >= row.gold && tank->Exp >= row.exp;
}

bool CanUpgradeAnyTank() {
    for (const auto& tank : UserData::UserDataBase::GetAllTank())
        if (CheckCanUpgradePerId(tank.Id)) return true;
    return false;
}

int TankPower(int tankId, int level) {
    const auto& table = Collection::HeroDataCollection::ForTank(tankId);
    if (table.data.empty()) return 0;
    const auto row = table.GetDataByLevel(level);
    // Keeps the division and the square root valid; a row without attack, reload time or health
    // counts as power 0.
    if (row.atkSpeed <= 0 || row.hp <= 0 || row.atk <= 0) return 0;
    const double perSecond = static_cast<double>(row.atk) * Gameplay::PlayCore::ShotDamageShare(tankId) / row.atkSpeed;
    // For example, attack 100 with a shot share of 1 and 1.25 seconds between shots gives 80 a
    // second; with 300 health the root of 24000 is 154.9, returned as 155.
    return static_cast<int>(std::lround(std::sqrt(perSecond * row.hp)));
}

int LevelReaching(int tankId, int power, int from) {
    const int rows = static_cast<int>(Collection::HeroDataCollection::ForTank(tankId).data.size());
    // Tries the levels one by one, so power need not rise with each level. A start below 1 is
    // raised to 1, and a start past the last row returns 0.
    for (int level = std::max(from, 1); level <= rows; ++level)
        if (TankPower(tankId, level) >= power) return level;
    return 0;
}

std::string PowerAgainstTankInUse(int id) {
    const int usedId = UserData::UserDataBase::GetCurrentTankId();
    const auto* tank = UserData::UserDataBase::GetExpTankById(id);
    const auto* used = UserData::UserDataBase::GetExpTankById(usedId);
    if (!tank || !used || id == usedId) return "";
    const auto info = Collection::TankAssetCollection::Get().GetTankWithId(usedId);
    const int theirs = TankPower(usedId, used->Level);
    const std::string against = "your " + (info ? info->tankName : std::string("tank")) + " (power " +
                                std::to_string(theirs) + ")";
    // Equal power also reads as stronger.
    if (TankPower(id, tank->Level) >= theirs) return "Stronger than " + against;
    // The present level has just failed, so the search starts one above it. At the maximum level
    // it finds nothing and the sentence ends without a level.
    const int level = LevelReaching(id, theirs, tank->Level + 1);
    return "Weaker than " + against + (level > 0 ? " until level " + std::to_string(level) : "");
}

std::string ConvertNumberToString(int number) { return CompactNumber(number, 2); }

std::string FormatStat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace Ui::TankMenu
