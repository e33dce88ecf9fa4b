#pragma once
// Shows the player what an opened chest paid, through the reward popup.
#include "game/collection/ChestInfo.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"

namespace Ui::Chest {

/// Opens the scene's reward popup for `reward` from `chest` (the roll already
/// credited the cards; the caller pays the gold).
void ShowChestReward(const ChestRollResult& reward, const Collection::ChestInfo& chest);

}  // namespace Ui::Chest
