#include "game/autoplay/MenuErrands.h"

#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/LevelRewardConfig.h"
#include "game/collection/ShopTabInfo.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ChestSkillErrands.h"
#include "game/autoplay/SpendPolicy.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/checkin/DailyCheckinController.h"
#include "game/ui/mainmenu/checkin/DailyCheckinRules.h"
#include "game/ui/mainmenu/chest/RewardView.h"
#include "game/ui/mainmenu/offline/OfflineRewardController.h"
#include "game/ui/mainmenu/offline/OfflineRewardRules.h"
#include "game/ui/mainmenu/shop/ConfirmBuyView.h"
#include "game/ui/mainmenu/shop/ShopControls.h"
#include "game/ui/mainmenu/campaign/CampaignView.h"
#include "game/ui/mainmenu/dungeon/DungeonViews.h"
#include "game/ui/mainmenu/dungeon/DungeonRules.h"
#include "game/ui/mainmenu/tank/TankItem.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/tutorial/HandleUiMainMenu.h"
#include "game/userdata/UserDataBase.h"

namespace Autoplay {

namespace {
using UserData::UserDataBase;
using namespace ::Ui::TankMenu;
using ::Ui::Widgets::ControlId;
using ::Ui::Widgets::FindControl;

/// Damage a second of tank `id` at its level, as a player reads it off the
/// tank tab and the descriptions: shells of `atk` per shot (two barrels; a
/// core shell and two of a third; a piercing bolt, worth one and a half).
double FirePower(int id) {
    constexpr double ShellsPerShot[] = {1, 2, 5.0 / 3, 1.5};
    const auto* tank = UserDataBase::GetExpTankById(id);
    if (!tank) return 0;
    const auto row = Collection::HeroDataCollection::ForTank(id).GetDataByLevel(tank->Level);
    const double shells = id >= 0 && id < 4 ? ShellsPerShot[id] : 1;
    return row.atkSpeed > 0 ? row.atk * shells / row.atkSpeed : 0;
}

bool AtMaxLevel(int id) {
    const auto* tank = UserDataBase::GetExpTankById(id);
    return tank && IsMaxLevel(id, tank->Level);
}

}  // namespace

int BestOwnedTank() {
    constexpr double NewTankShare = 0.8;
    int strongest = UserDataBase::GetCurrentTankId(), newest = strongest;
    for (const auto& t : UserDataBase::GetAllTank()) {
        if (FirePower(t.Id) > FirePower(strongest)) strongest = t.Id;
        newest = std::max(newest, t.Id);
    }
    const bool newestWorthIt = FirePower(newest) >= NewTankShare * FirePower(strongest);
    return newestWorthIt || (AtMaxLevel(strongest) && !AtMaxLevel(newest)) ? newest : strongest;
}

namespace {

/// Shows tank `id` in the tank tab's detail area; true while it is still getting there.
bool ShowTank(AutoPlayer& bot, int id) {
    if (!bot.OnPage("Tanks")) return bot.TurnTo("Tanks");
    auto* tab = TankMenuController::Instance();
    if (!tab || tab->currentTankId() == id) return false;
    for (auto* tile : tab->collectedItems())
        if (tile->Id == id) return bot.TapObject(tile->gameObject());
    return false;
}

// The panel of a newly granted tank is answered with its USE.
bool UseNewTankFromPanel(AutoPlayer& bot) {
    namespace Tutorial = ::Ui::Tutorial::Controls;
    if (!FindControl(Tutorial::NewTankPanel)) return false;
    return bot.TapObject(FindControl(Tutorial::NewTankUse));
}

// A granted tank goes into use when it is worth it (experience goes to the tank in use only).
bool UseBestTank(AutoPlayer& bot) {
    const int best = BestOwnedTank();
    if (best == UserDataBase::GetCurrentTankId()) return false;
    if (ShowTank(bot, best)) return true;
    return bot.Tap(::Ui::TankMenu::Controls::Use);
}

// The tank in use is upgraded whenever experience and coins allow.
bool UpgradeTank(AutoPlayer& bot) {
    const int inUse = UserDataBase::GetCurrentTankId();
    if (!CheckCanUpgradePerId(inUse)) return false;
    if (ShowTank(bot, inUse)) return true;
    return bot.Tap(::Ui::TankMenu::Controls::Upgrade);
}

// Reached milestones are claimed.
bool ClaimMilestones(AutoPlayer& bot) {
    namespace Campaign = ::Ui::Campaign::Controls;
    if (!::Ui::Campaign::AnyMilestoneToClaim()) return false;
    if (bot.Tap(Campaign::ClaimMilestone)) return true;  // the milestone popup is open
    if (!bot.OnPage("Map")) return bot.TurnTo("Map");
    auto* view = ::Ui::Campaign::CampaignView::Instance();
    if (!view) return false;
    for (auto* reward : view->planetView->rewardViews)
        if (reward->canClaim()) return bot.TapObject(reward->gameObject());
    // Reached milestones on another map: page towards them.
    const auto& claimed = UserDataBase::GetAllLevelProgressClaimed();
    for (const auto& m : Collection::LevelRewardCollection::Get().data) {
        if (m.levelReach > UserDataBase::GetStageHighestLevel()) continue;
        if (std::find(claimed.begin(), claimed.end(), m.levelReach) != claimed.end()) continue;
        const auto* shown = view->planetView->rewardViews.empty() ? nullptr : view->planetView->rewardViews.front();
        return bot.Tap(shown && m.levelReach < shown->level() ? Campaign::PreviousMap : Campaign::NextMap);
    }
    return false;
}
/// Opens a page button's popup; true while it is getting there.
bool OpenPagePopup(AutoPlayer& bot, const ControlId& button) {
    if (!bot.OnPage("Battle")) return bot.TurnTo("Battle");
    return bot.Tap(button);
}

bool PopupOpen(const ControlId& popupControl) {
    auto* o = FindControl(popupControl);
    auto* popup = o ? o->GetComponent<::Ui::Popup>() : nullptr;
    return popup && popup->isOpen();
}

/// A chest's reward popup is up (a chest day, a shop chest): its own errand claims it first.
bool RewardShowing() {
    auto* reward = ::Ui::Chest::RewardView::Existing();
    return reward && reward->isShown();
}

// The check-in's due day is claimed.
bool ClaimCheckIn(AutoPlayer& bot) {
    namespace CheckIn = ::Ui::CheckIn::Controls;
    if (RewardShowing()) return false;
    const int day = ::Ui::CheckIn::EvaluateDaily().claimDay;
    const bool open = PopupOpen(CheckIn::Calendar);
    if (day == 0) return open && bot.Tap(CheckIn::Close);
    if (!open) return OpenPagePopup(bot, CheckIn::Open);
    return bot.Tap(CheckIn::Day(day));
}

// Offline income is collected when a while's worth of coins or cards waits
// (at a high level a coin is due again within a tap: that is no errand).
bool CollectOfflineIncome(AutoPlayer& bot) {
    namespace Offline = ::Ui::Offline::Controls;
    constexpr double WorthHours = 0.25;
    if (RewardShowing()) return false;
    const bool due = ::Ui::Offline::CurrentAmountsDue().claimable() && ::Ui::Offline::OfflineHours() >= WorthHours;
    const bool open = PopupOpen(Offline::Popup);
    if (!due) return open && bot.Tap(Offline::Close);
    if (!open) return OpenPagePopup(bot, Offline::Open);
    return bot.Tap(Offline::Claim);
}

// Coins no tank upgrade needs buy the cheapest gold offer, keeping as much
// again in hand (a greedy player keeps nothing back); one offer per visit of the menu.
bool BuyGoldOffer(AutoPlayer& bot) {
    namespace Shop = ::Ui::MainMenu::Shop::Controls;
    static const AutoPlayer* buyer = nullptr;
    static int chosenAfter = -1;  // battles played when the bot last chose an offer
    if (PopupOpen(Shop::Confirm)) {
        // The offer the bot chose: confirmed once, then the bot leaves the shop.
        buyer = &bot;
        chosenAfter = bot.battlesPlayed();
        auto* confirm = ::Ui::MainMenu::Shop::ConfirmBuyView::Instance();
        const bool payable = confirm && confirm->claim && confirm->claim->interactable;
        return bot.Tap(payable ? Shop::ConfirmClaim : Shop::ConfirmClose);
    }
    if (buyer == &bot && chosenAfter == bot.battlesPlayed()) return false;
    const Collection::ShopTabInfo* cheapest = nullptr;
    const auto offers = Collection::ShopCollection::Get().GetShopTabInfosByType(Collection::ShopType::Gold);
    for (const auto& o : offers)
        if (!cheapest || o.valuePrice < cheapest->valuePrice) cheapest = &o;
    // A locked shop tab only slides its notice: nothing to buy yet.
    if (!::Ui::Tutorial::HandleUiMainMenu::ShopOpen(UserDataBase::GetStageHighestLevel())) return false;
    if (!cheapest || CanUpgradeAnyTank() ||
        static_cast<double>(UserDataBase::GetCoin()) < (SpendPolicy() == Spend::Greedy ? 1.0 : 2.0) * cheapest->valuePrice)
        return false;
    if (!bot.OnPage("Shop")) return bot.TurnTo("Shop");
    if (!FindControl(Shop::Offers(Collection::ShopType::Gold))) return bot.Tap(Shop::Tab(Collection::ShopType::Gold));
    return bot.TapObject(FindControl(Shop::Offer(cheapest->id)));
}
}  // namespace

bool PlayFreeRaid(AutoPlayer& bot) {
    if (!::Ui::DungeonMenu::FreeRaidLeft()) return false;
    // A raid starts with every skill place filled.
    for (const auto& slot : UserDataBase::GetSkillEquip())
        if (!slot) return false;
    namespace Raid = ::Ui::DungeonMenu::Controls;
    if (auto* panel = ::Ui::DungeonMenu::Dungeon::Instance(); panel && panel->isOpen()) return bot.Tap(Raid::Fight);
    if (!bot.OnPage("Raids")) return bot.TurnTo("Raids");
    return bot.Tap(Raid::OpenRaids);
}

const std::vector<MenuErrand>& MenuErrands() {
    static const std::vector<MenuErrand> errands = {
        // First: their popups cover the other errands' controls until put away.
        {"use a new tank from its panel", UseNewTankFromPanel},
        {"claim the check-in", ClaimCheckIn},
        {"collect offline income", CollectOfflineIncome},
        {"claim a chest's reward", ClaimChestReward},
        {"open a ready chest", OpenReadyChest},
        {"start a chest timer", StartChestTimer},
        {"open the running chest with gems", OpenRunningChestWithGems},
        {"watch adverts for the running chest", WatchAdvertOnRunningChest},
        {"use the best tank", UseBestTank},
        {"upgrade the tank", UpgradeTank},
        {"claim milestones", ClaimMilestones},
        {"upgrade skills", UpgradeSkills},
        {"equip new skills", EquipNewSkills},
        {"buy a gold offer", BuyGoldOffer},
    };
    return errands;
}

}  // namespace Autoplay
