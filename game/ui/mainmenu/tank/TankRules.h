#pragma once
// The tank upgrade rule, shared by the tank tab, its tab notice, the other
// features that pay coins and the bot.
#include <string>

#include "game/collection/HeroConfig.h"

namespace Ui::TankMenu {

/// The tank is at its maximum level (its level is at least its table's row count).
bool IsMaxLevel(int tankId, int level);
/// Tank `id` is owned, below its maximum level, and its experience and the
/// player's coins cover row L's `exp` and `gold`.
bool CheckCanUpgradePerId(int id);
/// Some owned tank can be upgraded now.
bool CanUpgradeAnyTank();
/// Tank `tankId`'s power at `level`: the square root of its damage a second
/// (attack times what one shot deals, over the seconds between shots) times its
/// health. One figure that weighs two tanks of different kinds.
int TankPower(int tankId, int level);
/// The lowest level from `from` on at which tank `tankId` has at least `power`
/// (0: no level of its table has).
int LevelReaching(int tankId, int power, int from = 1);
/// How owned tank `id` at its level stands against the tank in use ("" for the
/// tank in use itself): "Stronger than your Vanguard (power 183)", "Weaker than
/// your Vanguard (power 183) until level 5" or, when no level reaches it,
/// "Weaker than your Vanguard (power 183)".
std::string PowerAgainstTankInUse(int id);

/// The short price format: 999 -> "999", 12345 -> "12.35K", 2500000 -> "2.50M".
std::string ConvertNumberToString(int number);
/// A stat in the general form: at most 7 significant digits, no trailing zeros (1.25, 300).
std::string FormatStat(float value);

}  // namespace Ui::TankMenu
