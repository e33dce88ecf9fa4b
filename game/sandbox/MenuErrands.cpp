/*
 * Gives a menu bot its chores as small functions. Those defined here check the game data first and
 * return false when there is nothing to do; otherwise they turn to the right page or tap one
 * control and return the bot's answer. They keep no progress between calls: the next call works
 * out from the data and the screen which step is due. PlayFreeRaid works the same way but is not
 * in the list.
 */
#include "game/sandbox/MenuErrands.h"

#include "game/collection/LevelRewardConfig.h"
#include "game/sandbox/AutoPlayer.h"
#include "game/sandbox/ChestSkillErrands.h"
#include "game/ui/mainmenu/campaign/CampaignView.h"
#include "game/ui/mainmenu/raid/DungeonViews.h"
#include "game/ui/mainmenu/raid/RaidRules.h"
#include "game/ui/mainmenu/tank/TankItem.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/userdata/UserDataBase.h"

namespace Sandbox {

namespace {
using UserData::UserDataBase;
using namespace ::Ui::TankMenu;

/// The strongest owned tank (later tanks are stronger).
int BestOwnedTank() {
    // Starting from the tank in use gives a valid answer even for an empty list. The highest id
    // wins: 1, 4 and 2 give 4.
    int best = UserDataBase::GetCurrentTankId();
    for (const auto& t : UserDataBase::GetAllTank()) best = std::max(best, t.Id);
    return best;
}

/// Shows tank `id` in the tank tab's detail area; true while it is still getting there.
bool ShowTank(AutoPlayer& bot, int id) {
    if (!bot.OnPage("Tanks")) return bot.TurnTo("Tanks");
    auto* tab = TankMenuController::Instance();
    // False when the tank is already shown, which lets the caller go on to its button.
    if (!tab || tab->currentTankId() == id) return false;
    for (auto* tile : tab->collectedItems())
        if (tile->Id == id) return bot.TapObject(tile->gameObject());
    return false;
}

// A newly granted, stronger tank goes into use.
bool UseBestTank(AutoPlayer& bot) {
    const int best = BestOwnedTank();
    if (best == UserDataBase::GetCurrentTankId()) return false;
    if (ShowTank(bot, best)) return true;
    return bot.Tap("UseButton");
}

// The tank in use is upgraded whenever experience and coins allow.
bool UpgradeTank(AutoPlayer& bot) {
    const int inUse = UserDataBase::GetCurrentTankId();
    // Checked before ShowTank, so the bot does not leave its page when there is nothing to
    // upgrade.
    if (!CheckCanUpgradePerId(inUse)) return false;
    if (ShowTank(bot, inUse)) return true;
    return bot.Tap("UpgradeButton");
}

// Reached milestones are claimed.
bool ClaimMilestones(AutoPlayer& bot) {
    if (!::Ui::Campaign::AnyMilestoneToClaim()) return false;
    if (bot.Tap("ClaimButton")) return true;  // the milestone popup is open
    if (!bot.OnPage("Map")) return bot.TurnTo("Map");
    auto* view = ::Ui::Campaign::CampaignView::Instance();
    if (!view) return false;
    // Looks only at the rewards of the map now shown; those elsewhere are handled below.
    for (auto* reward : view->planetView->rewardViews)
        if (reward->canClaim()) return bot.TapObject(reward->gameObject());
    // Reached milestones on another map: page towards them.
    const auto& claimed = UserDataBase::GetAllLevelProgressClaimed();
    // Takes the first milestone in the list that is reached and not yet claimed.
    for (const auto& m : Collection::LevelRewardCollection::Get().data) {
        if (m.levelReach > UserDataBase::GetStageHighestLevel()) continue;
        if (std::find(claimed.begin(), claimed.end(), m.levelReach) != claimed.end()) continue;
        const auto* shown = view->planetView->rewardViews.empty() ? nullptr : view->planetView->rewardViews.front();
        // The first reward on this map gives the direction: if it is at level 20, a milestone at
        // 10 taps back and one at 40 taps next. With no rewards shown, the bot taps next.
        return bot.Tap(shown && m.levelReach < shown->level() ? "BackButton" : "NextButton");
    }
    return false;
}
}  // namespace

bool PlayFreeRaid(AutoPlayer& bot) {
    if (!::Ui::Raid::FreeRaidLeft()) return false;
    // Tested before the page, so once the panel is open the bot fights instead of opening it
    // again.
    if (auto* panel = ::Ui::Raid::Dungeon::Instance(); panel && panel->isOpen()) return bot.Tap("FightButton");
    if (!bot.OnPage("Raids")) return bot.TurnTo("Raids");
    return bot.Tap("OpenRaidsButton");
}

const std::vector<MenuErrand>& MenuErrands() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<MenuErrand> errands = {
        {"claim a chest's reward", ClaimChestReward},
        {"open a ready chest", OpenReadyChest},
        {"start a chest timer", StartChestTimer},
        {"use the best tank", UseBestTank},
        {"upgrade the tank", UpgradeTank},
        {"claim milestones", ClaimMilestones},
        {"upgrade skills", UpgradeSkills},
        {"equip new skills", EquipNewSkills},
    };
    return errands;
}

}  // namespace Sandbox
