/*
 * Keeps the equipped row at three places, with cards first and null for the empty ones. SetData
 * reuses the cards it has, makes or destroys only the difference, and lets Place move them. The
 * checks for a full row read the save and not the cards, so they hold even before the row is
 * redrawn.
 */
#include "game/ui/mainmenu/skill/SkillEquippedController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {

namespace {
// The row length for both the cards and the grid; SetData pads the list to it.
constexpr size_t kPlaces = 3;
}

void SkillEquippedController::SetData(const std::vector<SkillDetail>& details) {
    // Empty places are dropped first, so the size now counts real cards. With two cards and three
    // details, only Slot2 is made.
    std::erase(skillEquipped, nullptr);
    for (size_t i = skillEquipped.size(); i < details.size() && i < kPlaces; ++i) {
        auto* card = MakeSkillCard(layout.spawn, {.name = "Slot" + std::to_string(i), .box = layout.card});
        if (onCardMade) onCardMade(card);
        skillEquipped.push_back(card);
    }
    // Cards beyond the details (a place emptied elsewhere) go.
    while (skillEquipped.size() > details.size()) {
        // DestroyCards empties the list it is given, so the last card goes in a list of its own
        // and is then popped here.
        std::vector<Engine::Ref<SkillEquipView>> extra{skillEquipped.back()};
        DestroyCards(extra);
        skillEquipped.pop_back();
    }
    skillEquipped.resize(kPlaces, nullptr);
    for (size_t i = 0; i < details.size() && i < kPlaces; ++i) skillEquipped[i]->SetData(details[i]);
    Place();
}

void SkillEquippedController::AddSkill(SkillEquipView* card) {
    auto empty = std::find(skillEquipped.begin(), skillEquipped.end(), nullptr);
    // Before the first SetData the list has no entries at all, so the card is ignored then too.
    if (empty == skillEquipped.end()) return;
    *empty = card;
    Place();
}

void SkillEquippedController::RemoveSkill(SkillEquipView* card) {
    for (Engine::Ref<SkillEquipView>& c : skillEquipped)
        if (c && card && c->ID == card->ID) {
            c = nullptr;
            break;
        }
    SetListSkill();
}

void SkillEquippedController::SetListSkill() {
    std::stable_partition(skillEquipped.begin(), skillEquipped.end(), [](SkillEquipView* c) { return c != nullptr; });
    Place();
}

void SkillEquippedController::SwitchSkill(const SkillEquipView& skill, int index) {
    if (index < 0 || index >= static_cast<int>(skillEquipped.size()) || !skillEquipped[index]) return;
    skillEquipped[index]->SetData(skill);
}

bool SkillEquippedController::CheckEquipEnough() const {
    // An id outside 1 to 5 counts as empty, the same range SkillContainer uses to build the row.
    for (auto& slot : UserData::UserDataBase::GetSkillEquip())
        if (!slot || slot->ID < 1 || slot->ID > 5) return false;
    return true;
}

bool SkillEquippedController::CheckEquipIsNotFull() const { return !CheckEquipEnough(); }

void SkillEquippedController::Place() {
    for (size_t i = 0; i < skillEquipped.size(); ++i) {
        SkillEquipView* c = skillEquipped[i];
        if (!c) continue;
        // Always laid out for three places, so one or two cards stay at the left instead of being
        // centred.
        if (auto* r = Engine::Ui::RectOf(c->gameObject()))
            r->anchoredPosition = layout.PositionOf(static_cast<int>(i), static_cast<int>(kPlaces));
        c->gameObject()->name = "Slot" + std::to_string(i);
    }
}

void SkillEquippedController::OpenSkillTutorial() {
    SkillEquipView* first = skillEquipped.empty() ? nullptr : skillEquipped.front();
    if (!first || !first->upgradeButton) return;
    auto* tip = UpgradeToolTip::Instance();
    // Pressing the card again would close a tooltip that already shows it.
    if (!tip || !tip->isOpen() || tip->GetCurrent() != first) first->upgradeButton->onClick.Invoke();
    // Done after the press, so that opening the tooltip cannot turn the button back on.
    if (tip) ::Ui::Widgets::EnableButton(tip->use, false, ::Ui::Theme::Look::Confirm);
}

}  // namespace Ui::Skill
