/*
 * Opens the scene's reward popup first, then gives it the rolled cards and gold, the chest's
 * picture and its title.
 */
#include "game/ui/mainmenu/chest/ChestReward.h"

#include "game/ui/mainmenu/chest/RewardView.h"

namespace Ui::Chest {

void ShowChestReward(const ChestRollResult& reward, const Collection::ChestInfo& chest) {
    RewardView* view = RewardView::Instance();
    view->Active();
    view->SetData(reward.cards, reward.gold, chest.chestName);
    view->SetTitle(chest.idName);
}

}  // namespace Ui::Chest
