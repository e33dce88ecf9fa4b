/*
 * Shows one skill card at a time in a popup, with its figures, the price of its next level and two
 * buttons. OpenFor stores the pressed card in _current, mirrors it into view and prices it, and
 * only then is ShowSkill called on skillContainer, whether the popup was closed or already open.
 * SetCurrent with a detail refreshes the card already held. SetCostUpgrade decides whether the
 * upgrade button is on, and ExplainUpgrade answers a tap refused while it is off.
 */
#include "game/ui/mainmenu/skill/UpgradeToolTip.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/skill/SkillContainer.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Refusal.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
Engine::InstanceSlot<UpgradeToolTip>& UpgradeToolTipSlot() {
    static Engine::InstanceSlot<UpgradeToolTip> slot;
    return slot;
}
}  // namespace

UpgradeToolTip* UpgradeToolTip::Instance() { return UpgradeToolTipSlot().Get(); }

void UpgradeToolTip::Awake() {
    Popup::Awake();
    UpgradeToolTipSlot().Set(this);
}

void UpgradeToolTip::OnDestroy() { UpgradeToolTipSlot().Clear(this); }

// OpenFor sets the card before calling this, so GetCurrent already gives the new card when
// ShowSkill runs. Without a skillContainer the popup still opens.
void UpgradeToolTip::Active() {
    Popup::Active();
    if (skillContainer) skillContainer->ShowSkill();
}

void UpgradeToolTip::OpenFor(SkillEquipView* card) {
    EnableButton(use, true, Look::Confirm);
    if (isOpen()) {
        // A second press for the shown card closes the popup. For another card the popup stays
        // open, so ShowSkill is called directly below; on the closed path Active makes that call.
        if (card == _current) {
            InActive();
            return;
        }
        SetCurrent(card);
        SetText(card && card->equipped);
        if (skillContainer) skillContainer->ShowSkill();
        return;
    }
    SetCurrent(card);
    SetText(card && card->equipped);
    Active();
}

// The Skill:: prefix reaches the free text helper; inside the class the plain name would find this
// member instead.
void UpgradeToolTip::SetText(bool equipped) { Skill::SetText(useText, equipped ? "Remove" : "Use"); }

SkillEquipView* UpgradeToolTip::GetCurrent() const { return _current; }

void UpgradeToolTip::SetCurrent(SkillEquipView* card) {
    _current = card;
    if (!card) return;
    if (view) view->SetData(*card);
    // A first answer from the card count alone. It stands for a Normal card, which returns just
    // below; for the other types SetCostUpgrade decides again with the coins included.
    if (upgrade) upgrade->interactable = card->fill() >= 1;
    if (SkillTypeOf(card->ID) == Collection::PlayerSkillType::Normal) return;
    // The stored level wins over the card's own, which serves only when the skill is not owned.
    // Past the cost table the price becomes -1: a coin count of 0 or more passes the comparison,
    // and SetCostUpgrade still keeps the button off because the cost is negative.
    const int level = StoredLevel(card->ID).value_or(card->GetDetail().level);
    const int price = UpgradePrice(card->ID, level).value_or(-1);
    SetCostUpgrade(price, UserData::UserDataBase::GetCoin() >= price);
}

void UpgradeToolTip::SetCurrent(const SkillDetail& detail) {
    if (!_current) return;
    // The card takes the detail first because view is filled from the card; the other order would
    // mirror the old figures.
    _current->SetData(detail);
    if (view) view->SetData(*_current);
    if (upgrade) upgrade->interactable = _current->CheckCanUpgrade();
    if (vfxShine && upgrade) vfxShine->SetActive(upgrade->interactable);
}

void UpgradeToolTip::SetInfoSkillView(const InfoSkillString& info) {
    Skill::SetText(infoSkillView.skillName, info.skill);
    Skill::SetText(infoSkillView.damageRating, info.damage);
    Skill::SetText(infoSkillView.effectRating, info.effect);
    Skill::SetText(infoSkillView.mana, info.mana);
    Skill::SetText(infoSkillView.cooldown, info.skillCooldown);
    Skill::SetText(infoSkillView.description, info.skillDescription);
}

void UpgradeToolTip::SetCostUpgrade(int cost, bool enoughCoin) {
    // A cost of 500 with enough coins but a fill of 0.8 leaves the button and the shine off, yet
    // the price is still shown. Only a negative cost turns the text into MAX LEVEL.
    const bool on = enoughCoin && _current && _current->fill() >= 1 && cost >= 0;
    EnableButton(upgrade, on, Look::Action);
    if (vfxShine) vfxShine->SetActive(on);
    Skill::SetText(costUpgrade, cost < 0 ? "MAX LEVEL" : ConvertNumberToString(cost));
}

// Names one shortage at a time, cards before coins: 7 cards of 10 reports 3 cards, and the price
// is looked at only once the cards suffice. A price of -1 is not above a coin count of 0 or more,
// so a skill past the cost table gets no message.
void UpgradeToolTip::ExplainUpgrade() {
    if (!_current || SkillTypeOf(_current->ID) == Collection::PlayerSkillType::Normal) return;
    const SkillDetail& d = _current->GetDetail();
    if (!d.unlock || d.maxCount < 0) return;  // locked, or at the maximum level
    if (d.count < d.maxCount) return ::Ui::Widgets::RefuseFor("cards", d.maxCount - d.count);
    const int level = StoredLevel(_current->ID).value_or(d.level);
    const int price = UpgradePrice(_current->ID, level).value_or(-1);
    const int coins = UserData::UserDataBase::GetCoin();
    if (price > coins) ::Ui::Widgets::RefuseFor("coins", price - coins);
}

std::string UpgradeToolTip::ConvertNumberToString(int number) { return TankMenu::ConvertNumberToString(number); }

UpgradeToolTip* MakeUpgradeToolTip(Engine::GameObject* parent, Engine::Vec2 pos) {
    constexpr Engine::Vec2 box{1000, 600};
    auto* panel = MakePanel(parent, {.name = "UpgradeToolTip", .pos = pos, .box = box, .touchable = true});
    Engine::GameObject* g = panel->gameObject();
    // The mirror card: shows, takes no taps.
    auto* view = MakeSkillCard(g, {.name = "View", .pos = {-360, 110}, .box = {200, 270}});
    // Switched off before the pointer is dropped, because afterwards the mirror has no
    // upgradeButton to reach it by.
    view->upgradeButton->interactable = false;
    view->upgradeButton = nullptr;
    if (auto* img = view->GetComponent<Engine::Ui::Image>()) img->raycastTarget = false;
    auto line = [g](const char* name, float y, int size, Engine::Color color) {
        return MakeText(g, {.name = name, .size = size, .bold = size >= Font::Section, .color = color,
                            .pos = {110, y}, .box = {660, 56}, .align = Engine::TextAnchor::MiddleLeft});
    };
    InfoSkillView info;
    info.skillName = line("SkillName", 230, Font::Choice, Palette::Gold);
    info.damageRating = line("DamageRating", 165, Font::Body, Palette::Ink);
    info.effectRating = line("EffectRating", 110, Font::Body, Palette::Ink);
    info.mana = line("Mana", 55, Font::Body, Palette::Ink);
    info.cooldown = line("Cooldown", 0, Font::Body, Palette::Ink);
    info.description = MakeText(g, {.name = "Description", .size = Font::Fine, .color = Palette::Muted,
                                    .pos = {0, -95}, .box = {920, 100}});

    auto* use = MakeButton(g, {.name = "UseButton", .sprite = Look::Confirm, .label = "Use",
                               .labelSize = Font::Choice, .pos = {-240, -215}, .box = {380, 130}});
    auto* upgrade = MakeButton(g, {.name = "UpgradeButton", .sprite = Look::Action, .pos = {240, -215},
                                   .box = {400, 130}});
    MakeText(upgrade->gameObject(), {.name = "Caption", .text = "UPGRADE", .size = Font::Small, .bold = true,
                                     .pos = {0, 28}, .box = {380, 44}});
    MakeImage(upgrade->gameObject(), {.name = "CoinIcon", .sprite = "icon_coin", .pos = {-80, -22}, .box = {48, 48}});
    auto* cost = MakeText(upgrade->gameObject(), {.name = "CostUpgrade", .size = Font::Row, .bold = true,
                                                  .pos = {30, -22}, .box = {240, 56}});
    auto* shine = MakeImage(upgrade->gameObject(), {.name = "VfxShine", .sprite = "ui_ring", .box = {440, 170},
                                                    .color = Palette::Gold});
    auto* close = MakeButton(g, {.name = "CloseButton", .sprite = "ui_close", .pos = {box.x / 2 - 50, box.y / 2 - 50},
                                 .box = {76, 76}});

    // skillContainer is not set in this function; until it is, opening the popup or switching
    // cards skips ShowSkill.
    auto* tip = g->AddComponent<UpgradeToolTip>();
    tip->animationTime = Theme::Motion::Popup;
    tip->view = view;
    tip->upgrade = upgrade;
    tip->use = use;
    tip->useText = LabelOf(use);
    tip->close = close;
    tip->infoSkillView = info;
    tip->costUpgrade = cost;
    tip->vfxShine = shine->gameObject();
    close->onClick.Subscribe(tip, [tip] { tip->InActive(); });
    upgrade->onRefused.Subscribe(tip, [tip] { tip->ExplainUpgrade(); });
    return tip;
}

}  // namespace Ui::Skill
