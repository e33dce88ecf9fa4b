/*
 * Draws one skill card from a SkillDetail and builds the objects it is made of. SetData stores the
 * detail, and SetView derives the rest from it: the public fields, the bar, the texts, the lock
 * and the upgrade mark. MakeSkillCard leaves the parts of a blank card null, which is why each
 * part is checked before use. Swap marks are kept apart from the detail, so new data does not
 * clear them.
 */
#include "game/ui/mainmenu/skill/SkillEquipView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

void SkillEquipView::SetData(const SkillDetail& detail) {
    _skillDetail = detail;
    SetView();
}

void SkillEquipView::SetData(const SkillEquipView& other) {
    // Copied first because SetView, run by SetData, reads it to hide the parts.
    blank = other.blank;
    SetData(other._skillDetail);
}

void SkillEquipView::SetView() {
    const SkillDetail& d = _skillDetail;
    ID = d.id;
    equipped = d.equipped;
    unlock = d.unlock;
    if (icon) {
        icon->sprite = d.icon;
        icon->color = d.unlock ? Palette::Plain : Palette::Locked;
        icon->gameObject()->SetActive(!blank && !d.icon.empty());
    }
    SetLock();
    // A negative need means the maximum level and fills the bar. Otherwise 2 of 5 gives 0.4, and a
    // need of 0 gives an empty bar instead of a division by zero.
    if (d.maxCount < 0) {
        _fill = 1;
        if (value) value->SetText("MAX LEVEL");
    } else {
        _fill = d.maxCount > 0 ? static_cast<float>(d.count) / static_cast<float>(d.maxCount) : 0.0f;
        if (value) value->SetText(std::to_string(d.count) + "/" + std::to_string(d.maxCount));
    }
    if (collectCount) {
        collectCount->SetShare(_fill);
        collectCount->gameObject()->SetActive(!blank);
    }
    SetCanUpgrade();
    if (level) level->SetText(blank || !d.unlock ? "" : "Lv." + std::to_string(d.level));
    if (skillName) skillName->SetText(blank ? "" : SkillName(d.id));
}

void SkillEquipView::SetCanUpgrade() {
    // Depends on the coins as well as the detail, so it must run again when only the coins change.
    _canUpgrade = CheckCanUpgrade();
    if (notify) notify->Show(_canUpgrade);
}

bool SkillEquipView::CheckCanUpgrade() const {
    return !blank && CanUpgrade(_skillDetail, UserData::UserDataBase::GetCoin());
}

void SkillEquipView::SetLock() {
    if (upgradeButton) upgradeButton->interactable = unlock && !blank;
    if (lockShade) lockShade->SetActive(!unlock && !blank);
}

void SkillEquipView::StartSwap() {
    // Sets the mark only; what a press does is decided by SkillContainer from its own swap id.
    _isFull = true;
    if (switchIcon) switchIcon->SetActive(true);
}

void SkillEquipView::FinishSwap() {
    _isFull = false;
    if (switchIcon) switchIcon->SetActive(false);
}

SkillEquipView* MakeSkillCard(Engine::GameObject* parent, const SkillCardSetup& s) {
    const float w = s.box.x, h = s.box.y;
    // A row's closing blank is a faded card, as the tank rows' (the "+" of an
    // empty place would read as somewhere to put a skill).
    auto* back = MakeImage(parent, {.name = s.name, .sprite = Look::Card, .pos = s.pos, .box = s.box,
                                    .color = s.blank ? Palette::Locked : Palette::Plain, .touchable = true});
    Engine::GameObject* g = back->gameObject();
    auto* button = g->AddComponent<Engine::Ui::Button>();
    button->targetGraphic = back;
    auto* card = g->AddComponent<SkillEquipView>();
    card->blank = s.blank;
    card->upgradeButton = button;
    // A blank keeps only the frame and a dead button, and returns before any part is made.
    if (s.blank) {
        button->interactable = false;
        return card;
    }
    card->icon = MakeImage(g, {.name = "Icon", .pos = {0, h * 0.14f}, .box = {w * 0.62f, w * 0.62f}});
    card->level = MakeText(g, {.name = "Level", .size = Font::Small, .bold = true, .color = Palette::Gold,
                               .pos = {10, -8}, .box = {w * 0.6f, 40}, .align = Engine::TextAnchor::UpperLeft,
                               .anchor = {0, 1}});
    // The smaller font is for cards under 200 wide: the default 160 gets Fine, a 220 wide card
    // gets Tiny.
    card->skillName = MakeText(g, {.name = "Name", .size = w < 200 ? Font::Fine : Font::Tiny, .bold = true, .pos = {0, -h * 0.2f},
                                   .box = {w - 8, 40}});
    // A long name (IMMORTAL) on a small card shrinks to the card's width.
    card->skillName->wordWrap = false;
    card->skillName->bestFit = true;
    card->skillName->bestFitMinSize = Font::Fine / 2;
    card->collectCount = MakeProgressBar(g, {.name = "CollectCount", .pos = {0, -h * 0.38f}, .box = {w - 20, 38}});
    card->collectCount->fill->color = Palette::Good;
    // The count is written into the bar's own label, so the bar and its text are one widget.
    card->value = card->collectCount->label;
    if (card->value) card->value->fontSize = Font::Fine;
    card->lockShade = MakeImage(g, {.name = "LockShade", .sprite = Look::Lock, .pos = {w * 0.3f, h * 0.3f},
                                    .box = {w * 0.28f, w * 0.28f}})->gameObject();
    card->switchIcon = MakeImage(g, {.name = "SwitchIcon", .sprite = "battle_switch", .pos = {0, h * 0.14f},
                                     .box = {w * 0.5f, w * 0.5f}, .color = Palette::Gold})->gameObject();
    // Hidden until StartSwap, since a new card is not in swap mode.
    card->switchIcon->SetActive(false);
    // Sits 14 inside the top right corner: a 160 by 220 card puts it at 66, 96 from the centre.
    card->notify = AddNoticeMark(g, {}, {w * 0.5f - 14, h * 0.5f - 14});
    return card;
}

}  // namespace Ui::Skill
