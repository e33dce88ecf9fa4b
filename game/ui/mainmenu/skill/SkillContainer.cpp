/*
 * Rebuilds the three skill rows from the save and turns button presses into changes of that save.
 * A press on a card reaches OnCardPressed, which opens the tooltip or, in swap mode, picks the
 * place to replace; the tooltip's buttons lead to SwapSkill and UpgradeSkill. These write through
 * UserDataBase and then call ResetView, so cards are drawn from the save instead of being edited
 * in place. Changes made elsewhere set _dirty and are drawn in LateUpdate. _swapId carries the
 * skill from the press that finds the row full to the press that picks a place.
 */
#include "game/ui/mainmenu/skill/SkillContainer.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/collection/SkillIdentify.h"
#include "game/ui/mainmenu/shell/CurrencyView.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/ui/mainmenu/skill/SkillListControllers.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/userdata/StoreEvents.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {
using UserData::UserDataBase;

namespace {
Engine::InstanceSlot<SkillContainer>& SkillContainerSlot() {
    static Engine::InstanceSlot<SkillContainer> slot;
    return slot;
}
// Ids 1 to 5 count as skill cards, so 0 and 6 are dropped.
// SkillEquippedController::CheckEquipEnough tests the same range, and the two must change
// together.
bool IsCard(int id) { return id >= 1 && id <= 5; }
}  // namespace

SkillContainer* SkillContainer::Instance() { return SkillContainerSlot().Get(); }

void SkillContainer::Init() {
    SkillContainerSlot().Set(this);
    // Set before ResetView makes the first cards. Equipped cards are kept across rebuilds and
    // reported only when made, so one built earlier would keep a dead button.
    if (skillEquipped) skillEquipped->onCardMade = [this](SkillEquipView* c) { OnCardMade(c); };
    if (skillCollect) skillCollect->onCardMade = [this](SkillEquipView* c) { OnCardMade(c); };
    if (upgradeToolTip) {
        upgradeToolTip->skillContainer = this;
        if (upgradeToolTip->use) upgradeToolTip->use->onClick.Subscribe(this, [this] { SwapSkill(); });
        if (upgradeToolTip->upgrade) upgradeToolTip->upgrade->onClick.Subscribe(this, [this] { UpgradeSkill(); });
    }
    if (cancelSwap) cancelSwap->onClick.Subscribe(this, [this] { CancelSwap(); });
    if (fullSkill) fullSkill->SetActive(false);
    // Cards and coins change elsewhere too (chests, rewards): the rows follow at the end of the frame.
    UserData::StoreEvents::Changed().Subscribe(this, [this](UserData::Document doc) {
        // Only marks the rows, so several changes in one frame cost one rebuild.
        if (doc == UserData::Document::Data) _dirty = true;
    });
    _subscribed = true;
    ResetView();
    _dirty = false;
}

void SkillContainer::LateUpdate() {
    if (!_dirty) return;
    _dirty = false;
    ResetView();
    // SetLock can write to the save during the rebuild; clearing again keeps a notice raised by
    // that from causing another rebuild in the next frame.
    _dirty = false;
}

void SkillContainer::OnDestroy() {
    // The subscription captures this object, so it must end before the object goes. The flag skips
    // this when Init never ran.
    if (_subscribed) UserData::StoreEvents::Changed().Unsubscribe(this);
    SkillContainerSlot().Clear(this);
}

void SkillContainer::ResetView() {
    // The id is taken before the rebuild because SetCollect destroys the owned cards, and the
    // tooltip's card may be one of them. 0 means no card.
    const int current = upgradeToolTip && upgradeToolTip->GetCurrent() ? upgradeToolTip->GetCurrent()->ID : 0;
    SetEquipped();
    SetCollect();
    SetLock();
    SetCanUpgrade();
    if (upgradeToolTip && upgradeToolTip->isShown()) {
        // The tooltip stays on its skill across the rebuild.
        if (SkillEquipView* card = CardOf(current)) {
            upgradeToolTip->SetCurrent(card);
            upgradeToolTip->SetText(card->equipped);
            ShowSkill();
        } else {
            upgradeToolTip->SetCurrent(nullptr);
            upgradeToolTip->InActive();
        }
    } else if (upgradeToolTip) {
        upgradeToolTip->SetCurrent(nullptr);  // its card may be gone with the rebuild
    }
    // Swap mode outlives a rebuild only while the skill is still owned but not equipped and all
    // three places are full. The marks are set again because a place may hold a new card.
    if (_swapId != 0) {
        if (UserDataBase::GetSkillCollectById(_swapId) && skillEquipped && skillEquipped->CheckEquipEnough()) {
            for (SkillEquipView* c : skillEquipped->skillEquipped)
                if (c) c->StartSwap();
        } else {
            CancelSwap();
        }
    }
}

void SkillContainer::SetEquipped() {
    if (!skillEquipped) return;
    std::vector<SkillDetail> details;
    // Empty places are skipped, so a save of 3, empty, 5 shows 3 and 5 in the first two places.
    for (const auto& slot : UserDataBase::GetSkillEquip())
        if (slot && IsCard(slot->ID)) details.push_back(OwnedDetail(*slot, true));
    skillEquipped->SetData(details);
}

void SkillContainer::SetCollect() {
    if (!skillCollect) return;
    std::vector<SkillDetail> details;
    for (const auto& s : UserDataBase::GetSkillData().SkillCollected) details.push_back(OwnedDetail(s, false));
    skillCollect->SetData(details);
}

void SkillContainer::SetLock() {
    if (!skillLock) return;
    std::vector<SkillDetail> details;
    const auto& locked = UserDataBase::GetSkillData().SkillLock;
    if (!locked.empty()) {
        // With no known need the maximum becomes 0, which shows as "2/0" with an empty bar; a
        // negative one would read as the maximum level.
        for (const auto& s : locked)
            details.push_back({.id = s.ID, .icon = SkillIcon(s.ID), .count = s.CurrentCard,
                               .maxCount = CardsNeeded(s.ID, 0).value_or(0)});
    } else {
        // The first build fills the lock list with every skill not owned yet.
        for (const auto& s : Collection::TankSkillCollection::Get().data) {
            // When every skill is owned the stored list stays empty, so this scan runs at each
            // rebuild and adds nothing.
            if (s.id == 0 || UserDataBase::GetSkillEquipById(s.id) || UserDataBase::GetSkillCollectById(s.id))
                continue;
            details.push_back({.id = s.id, .icon = SkillIcon(s.id)});
            UserDataBase::AddSkillLock({s.id, 0, 0});
        }
    }
    skillLock->SetData(details);
}

bool SkillContainer::CheckCanUpgrade() const { return AnySkillCanUpgrade(); }

void SkillContainer::SetCanUpgrade() {
    // The tab's notice mark follows AnySkillCanUpgrade after every change of
    // the save; the cards' marks are redrawn here.
    CheckAllSkillCanUpgrade();
}

void SkillContainer::CheckAllSkillCanUpgrade() {
    if (skillEquipped)
        for (SkillEquipView* c : skillEquipped->skillEquipped)
            if (c) c->SetCanUpgrade();
    if (skillCollect)
        for (SkillEquipView* c : skillCollect->skillCollect)
            if (c && !c->blank) c->SetCanUpgrade();
}

void SkillContainer::ShowSkill() {
    if (!upgradeToolTip || !upgradeToolTip->GetCurrent()) return;
    const int id = upgradeToolTip->GetCurrent()->ID;
    // A skill with no stored level shows the figures of level 1.
    upgradeToolTip->SetInfoSkillView(SkillFigures(id, StoredLevel(id).value_or(1)));
}

void SkillContainer::OnCardMade(SkillEquipView* card) {
    // The raw card pointer is held by a button on the card's own game object, so the two go
    // together.
    if (card->upgradeButton) card->upgradeButton->onClick.Subscribe(this, [this, card] { OnCardPressed(card); });
}

void SkillContainer::OnCardPressed(SkillEquipView* card) {
    // In swap mode a press on an equipped card names its place and never opens the tooltip; an
    // owned card still opens it.
    if (_swapId != 0 && card->equipped && skillEquipped) {
        auto& places = skillEquipped->skillEquipped;
        auto it = std::find(places.begin(), places.end(), card);
        if (it != places.end()) SwapSkill(static_cast<int>(it - places.begin()));
        return;
    }
    if (upgradeToolTip) upgradeToolTip->OpenFor(card);
}

void SkillContainer::SwapSkill() {
    if (!upgradeToolTip) return;
    // Read before the tooltip closes, so the choice does not depend on what closing does to its
    // current card.
    SkillEquipView* card = upgradeToolTip->GetCurrent();
    upgradeToolTip->InActive();
    if (!card || !skillEquipped) return;
    const int id = card->ID;
    if (card->equipped) {
        UserDataBase::SetEquipToCollectSkillById(id);
        // The places close up in the save too, so the battle's order is the one on screen.
        auto skills = UserDataBase::GetSkillData();
        auto& places = skills.SkillEquipped;
        // Keeps the order of the filled places: 2, empty, 4 becomes 2, 4, empty. The work is done
        // on a copy and stored only when the order changed, so taking out the last skill needs no
        // second write.
        std::stable_partition(places.begin(), places.end(), [](const auto& s) { return s.has_value(); });
        if (places != UserDataBase::GetSkillEquip()) UserDataBase::SetSkillData(skills);
    } else if (skillEquipped->CheckEquipIsNotFull()) {
        UserDataBase::SetCollectToEquipSkillById(id);
    } else {
        // All three places are full: the player picks the place to replace.
        _swapId = id;
        if (fullSkill) fullSkill->SetActive(true);
        for (SkillEquipView* c : skillEquipped->skillEquipped)
            if (c) c->StartSwap();
        if (skillScroll) skillScroll->SetVerticalNormalizedPosition(1);
        return;
    }
    ResetView();
    _dirty = false;
}

void SkillContainer::SwapSkill(int index) {
    if (_swapId == 0 || !skillEquipped) return;
    auto& places = skillEquipped->skillEquipped;
    // A bad index or an empty place leaves swap mode on, so the player can pick again.
    if (index < 0 || index >= static_cast<int>(places.size()) || !places[index]) return;
    const int placed = _swapId;
    const int replaced = places[index]->ID;
    // Cleared before ResetView, which would otherwise treat the swap as still pending.
    _swapId = 0;
    UserDataBase::SwapCollectAndEquip(replaced, placed);
    for (SkillEquipView* c : places)
        if (c) c->FinishSwap();
    if (fullSkill) fullSkill->SetActive(false);
    ResetView();
    _dirty = false;
}

void SkillContainer::CancelSwap() {
    // Also reached from ResetView when the swap is no longer possible; the save is left as it is.
    _swapId = 0;
    if (skillEquipped)
        for (SkillEquipView* c : skillEquipped->skillEquipped)
            if (c) c->FinishSwap();
    if (fullSkill) fullSkill->SetActive(false);
}

void SkillContainer::UpgradeSkill() {
    SkillEquipView* card = upgradeToolTip ? upgradeToolTip->GetCurrent() : nullptr;
    const int coins = UserDataBase::GetCoin();
    if (card && Collection::TankSkillCollection::Get().GetSkillIdentifyWidthID(card->ID)) {
        const int id = card->ID;
        const bool equipped = card->equipped;
        const auto* record = equipped ? UserDataBase::GetSkillEquipById(id) : UserDataBase::GetSkillCollectById(id);
        // Level and cards are copied out of the record before LevelUpSkillById changes the save it
        // points into.
        const int level = record ? record->Level : 0;
        const int need = CardsNeeded(id, level).value_or(-1);
        const int price = UpgradePrice(id, level).value_or(-1);
        // Cards left after paying: 7 held with a need of 5 leaves 2, which becomes the stored
        // count, while 3 held gives -2 and is refused. A missing need or price becomes -1 and is
        // refused as well.
        const int left = record ? record->CurrentCard - need : -1;
        if (!record || need < 0 || price < 0 || coins < price || left < 0) {
            upgradeToolTip->SetCostUpgrade(price, false);
            Play(failedSound);
        } else {
            UserDataBase::LevelUpSkillById(id, equipped, left);
            UserDataBase::AddCoin(-price);
            Engine::Log::Info(Engine::Log::Str("Skill ", id, " upgraded to level ", level + 1));
            Play(successSound);
            ResetView();  // the card, the tooltip's mirror, its figures and its next price
            _dirty = false;
            if (auto* coinsView = Ui::MainMenu::CurrencyView::Instance()) coinsView->SetCoin();
        }
    }
    // Tanks are checked after a refused press too, not only after coins were spent.
    if (auto* tanks = Ui::TankMenu::TankMenuController::Instance()) tanks->CheckCanUpgradeAllTank();
    SetCanUpgrade();
}

void SkillContainer::Play(const std::string& clip) {
    if (source && !clip.empty()) source->PlayOneShot(clip);
}

SkillEquipView* SkillContainer::CardOf(int id) const {
    // 0 stands for no skill, so it must not match a card that has no data yet.
    if (id == 0) return nullptr;
    if (skillEquipped)
        for (SkillEquipView* c : skillEquipped->skillEquipped)
            if (c && c->ID == id) return c;
    if (skillCollect)
        for (SkillEquipView* c : skillCollect->skillCollect)
            if (c && !c->blank && c->ID == id) return c;
    return nullptr;
}

}  // namespace Ui::Skill
