#pragma once
// Shows the player what an opened chest paid: the gold and each card bundle.
#include <string>

#include "game/ui/mainmenu/chest/ChestRoll.h"

namespace Ui::Chest {

/// Opens a popup over everything listing `reward`; OK closes it.
void ShowChestReward(const ChestRollResult& reward, const std::string& chestName);

}  // namespace Ui::Chest
