#pragma once
// The bot's chest and skill errands in the menu (see MenuErrands.h).

namespace Autoplay {

class AutoPlayer;

/// Claims the reward popup once it shows everything (waits while it plays).
bool ClaimChestReward(AutoPlayer& bot);
/// Opens a chest whose timer has run out.
bool OpenReadyChest(AutoPlayer& bot);
/// Starts the timer of the quickest waiting chest while no timer runs.
bool StartChestTimer(AutoPlayer& bot);
/// Greedy spending only: opens the running chest at once with gems.
bool OpenRunningChestWithGems(AutoPlayer& bot);
/// Greedy spending only: watches adverts to take time off the running chest.
bool WatchAdvertOnRunningChest(AutoPlayer& bot);
/// Upgrades a skill card whenever cards and coins allow.
bool UpgradeSkills(AutoPlayer& bot);
/// Puts an owned skill into an empty equipped place.
bool EquipNewSkills(AutoPlayer& bot);

}  // namespace Autoplay
