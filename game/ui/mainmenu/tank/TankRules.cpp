/*
 * Checks a tank's level, experience and the player's coins against its level table, and formats
 * numbers for display.
 */
#include "game/ui/mainmenu/tank/TankRules.h"

#include <cstdio>

#include "game/ui/NumberFormat.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::TankMenu {

bool IsMaxLevel(int tankId, int level) {
    return level >= static_cast<int>(Collection::HeroDataCollection::ForTank(tankId).data.size());
}

bool CheckCanUpgradePerId(int id) {
    const auto* tank = UserData::UserDataBase::GetExpTankById(id);
    // The level check precedes the row lookup: with 10 rows, level 10 is already the maximum and
    // no row is read.
    if (!tank || IsMaxLevel(id, tank->Level)) return false;
    const auto row = Collection::HeroDataCollection::ForTank(id).GetDataByLevel(tank->Level);
    return UserData::UserDataBase::GetCoin() >= row.gold && tank->Exp >= row.exp;
}

bool CanUpgradeAnyTank() {
    for (const auto& tank : UserData::UserDataBase::GetAllTank())
        if (CheckCanUpgradePerId(tank.Id)) return true;
    return false;
}

std::string ConvertNumberToString(int number) { return CompactNumber(number, 2); }

std::string FormatStat(float value) {
    char text[32];
    // Seven digits hide the float's rounding error: 0.1f prints as 0.1, not 0.1000000015.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace Ui::TankMenu
