/*
 * Runs the bot's chest and skill chores in the menu, one small step per call. An errand reads the
 * save and the widgets afresh, makes at most one tap or page turn, and returns true while it is
 * acting, so a longer job such as open tooltip, then press its button is spread over repeated
 * calls. No progress is stored between calls, except for the advert count; how far a job has got
 * is read from which page, popup or tooltip is showing. False means there is nothing to do or the
 * step is blocked.
 */
#include "game/autoplay/ChestSkillErrands.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/SpendPolicy.h"
#include "game/ui/mainmenu/chest/ChestTimeView.h"
#include "game/ui/mainmenu/chest/ChestToolTip.h"
#include "game/ui/mainmenu/chest/RewardView.h"
#include "game/ui/mainmenu/skill/SkillContainer.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/mainmenu/skill/SkillListControllers.h"
#include "game/ui/mainmenu/skill/SkillRules.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/userdata/UserDataBase.h"

namespace Autoplay {

namespace {
using UserData::UserDataBase;
using namespace ::Ui::Chest;
using namespace ::Ui::Skill;

/// Slot `i` of the battle page.
ChestTimeView* BattleSlot(int i) {
    auto* o = ::Ui::Widgets::FindControl(Controls::BattleSlot(i));
    return o ? o->GetComponent<ChestTimeView>() : nullptr;
}

// Off the battle page the call is spent on turning the page, and the slot is tapped by a later
// call that looks it up again.
bool TapSlot(AutoPlayer& bot, ChestTimeView* slot) {
    if (!bot.OnPage("Battle")) return bot.TurnTo("Battle");
    return bot.TapObject(slot->gameObject());
}

/// Opens the skill tooltip on `card` and taps `button` of it once it shows that card.
bool TapInSkillTip(AutoPlayer& bot, SkillEquipView* card, Engine::Ref<Engine::Ui::Button> UpgradeToolTip::*button) {
    // `button` is a pointer to member, which lets upgrading and equipping share these steps.
    auto* tip = UpgradeToolTip::Instance();
    if (!card || !tip) return false;
    // The tooltip must be showing this very card, or the button would act on another skill.
    if (tip->isOpen() && tip->GetCurrent() == card && !tip->isAnimating()) {
        Engine::Ui::Button* b = tip->*button;
        // A disabled button gives false rather than true, so the errand doesn't hold the bot
        // waiting on it.
        return b && b->interactable && bot.TapObject(b->gameObject());
    }
    return bot.TapObject(card->gameObject());
}
}  // namespace

bool ClaimChestReward(AutoPlayer& bot) {
    auto* reward = RewardView::Existing();
    if (!reward || !reward->isOpen()) return false;
    // True without a tap keeps the bot on this errand until the claim can be made.
    if (!reward->finished()) return true;  // the chest opens, the cards come
    return bot.TapObject(reward->claim->gameObject());
}

bool OpenReadyChest(AutoPlayer& bot) {
    for (int i = 0; i < 4; ++i)
        if (auto* slot = BattleSlot(i); slot && slot->ready()) return TapSlot(bot, slot);
    return false;
}

bool StartChestTimer(AutoPlayer& bot) {
    // -1 means no chest is being timed.
    if (UserDataBase::GetChestClicked() != -1) return false;
    const auto& chests = UserDataBase::GetChestCollect().Chest;
    if (chests.empty()) return false;
    auto* tip = ChestToolTip::Instance();
    if (tip && tip->isOpen() && !tip->isAnimating() && tip->handleOpenChestView->activeSelf())
        return bot.TapObject(tip->startCountDown->gameObject());
    // The index found here doubles as the slot number, so the chest list and the slots must keep
    // the same order. Ties go to the earlier chest: times 3, 1, 1 pick index 1.
    int quickest = 0;
    for (int i = 1; i < static_cast<int>(chests.size()); ++i)
        if (chests[i].TimeClaim < chests[quickest].TimeClaim) quickest = i;
    auto* slot = BattleSlot(quickest);
    return slot && !slot->empty() && TapSlot(bot, slot);
}

bool OpenRunningChestWithGems(AutoPlayer& bot) {
    if (SpendPolicy() != Spend::Greedy || UserDataBase::GetGem() < ChestToolTip::GemPrice) return false;
    const int running = UserDataBase::GetChestClicked();
    if (running < 0) return false;
    auto* tip = ChestToolTip::Instance();
    if (tip && tip->isOpen() && !tip->isAnimating() && tip->handleReduceOpenChestView->activeSelf())
        return tip->useGem->interactable && bot.TapObject(tip->useGem->gameObject());
    // A chest that is already ready is passed over, so no gems go on it.
    for (int i = 0; i < 4; ++i)
        if (auto* slot = BattleSlot(i); slot && slot->IsClicked && !slot->ready()) return TapSlot(bot, slot);
    return false;
}

bool WatchAdvertOnRunningChest(AutoPlayer& bot) {
    // One advert between two battles: a session has only so many minutes.
    constexpr int AdvertsBetweenBattles = 1;
    // The count belongs to one bot and one battle total. With one advert watched after battle 2,
    // this returns false until battlesPlayed() is 3 or another bot calls.
    static const AutoPlayer* watcher = nullptr;
    static int after = -1, watched = 0;
    if (watcher != &bot || after != bot.battlesPlayed()) watcher = &bot, after = bot.battlesPlayed(), watched = 0;
    if (SpendPolicy() != Spend::Greedy || UserDataBase::GetChestClicked() < 0 || watched >= AdvertsBetweenBattles)
        return false;
    auto* tip = ChestToolTip::Instance();
    if (tip && tip->isOpen() && !tip->isAnimating() && tip->handleReduceOpenChestView->activeSelf()) {
        if (!tip->reduceCountDown->interactable || !bot.TapObject(tip->reduceCountDown->gameObject())) return false;
        // TapObject also returns true while the control settles, so only a finger that really went
        // down counts as an advert.
        watched += bot.tapPending();
        return true;
    }
    for (int i = 0; i < 4; ++i)
        if (auto* slot = BattleSlot(i); slot && slot->IsClicked && !slot->ready()) return TapSlot(bot, slot);
    return false;
}

bool UpgradeSkills(AutoPlayer& bot) {
    if (!AnySkillCanUpgrade()) return false;
    if (!bot.OnPage("Skills")) return bot.TurnTo("Skills");
    auto* tab = SkillContainer::Instance();
    if (!tab) return false;
    // Equipped cards come before the collection, so they get first call on the coins.
    for (SkillEquipView* c : tab->skillEquipped->skillEquipped)
        if (c && c->canUpgrade()) return TapInSkillTip(bot, c, &UpgradeToolTip::upgrade);
    for (SkillEquipView* c : tab->skillCollect->skillCollect)
        if (c && !c->blank && c->canUpgrade()) return TapInSkillTip(bot, c, &UpgradeToolTip::upgrade);
    return false;
}

bool EquipNewSkills(AutoPlayer& bot) {
    if (UserDataBase::GetSkillData().SkillCollected.empty()) return false;
    bool emptyPlace = false;
    // One slot without a value is enough: skill, none, skill gives true.
    for (const auto& s : UserDataBase::GetSkillEquip()) emptyPlace |= !s.has_value();
    if (!emptyPlace) return false;
    if (!bot.OnPage("Skills")) return bot.TurnTo("Skills");
    auto* tab = SkillContainer::Instance();
    // Only the front card of the collection is considered; a blank there ends the errand.
    if (!tab || tab->skillCollect->skillCollect.empty() || tab->skillCollect->skillCollect.front()->blank) return false;
    return TapInSkillTip(bot, tab->skillCollect->skillCollect.front(), &UpgradeToolTip::use);
}

}  // namespace Autoplay
