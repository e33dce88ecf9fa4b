#pragma once
// The skill tooltip: the card, its figures at its level, the price of the next
// level, and the upgrade and use/remove buttons. It stands over the locked row
// so the equipped and owned cards stay tappable while it is open.
#include <string>

#include "game/ui/Popup.h"
#include "game/ui/mainmenu/skill/SkillRules.h"

namespace Engine::Ui {
class Button;
class Text;
}  // namespace Engine::Ui

namespace Ui::Skill {

class SkillContainer;
class SkillEquipView;

/// The five figure lines and the description.
struct InfoSkillView {
    Engine::Ref<Engine::Ui::Text> skillName;
    Engine::Ref<Engine::Ui::Text> damageRating;
    Engine::Ref<Engine::Ui::Text> effectRating;
    Engine::Ref<Engine::Ui::Text> mana;
    Engine::Ref<Engine::Ui::Text> cooldown;
    Engine::Ref<Engine::Ui::Text> description;
};

class UpgradeToolTip : public Engine::ComponentT<UpgradeToolTip, ::Ui::Popup> {
public:
    static UpgradeToolTip* Instance();

    Engine::Ref<SkillEquipView> view;  // mirrors the current card
    Engine::Ref<Engine::Ui::Button> upgrade;
    Engine::Ref<Engine::Ui::Button> use;
    Engine::Ref<Engine::Ui::Text> useText;
    Engine::Ref<Engine::Ui::Button> close;
    InfoSkillView infoSkillView;
    Engine::Ref<Engine::Ui::Text> costUpgrade;
    Engine::Ref<SkillContainer> skillContainer;
    Engine::Ref<Engine::GameObject> vfxShine;

    void Active() override;
    /// "Remove" for an equipped card, "Use" otherwise.
    void SetText(bool equipped);
    /// The tooltip is for `card`: mirrors it and shows its price.
    void SetCurrent(SkillEquipView* card);
    /// The current card takes `detail` (after an upgrade).
    void SetCurrent(const SkillDetail& detail);
    void SetInfoSkillView(const InfoSkillString& info);
    /// A tap on the switched-off upgrade: says what is missing (cards or coins).
    void ExplainUpgrade();
    void SetCostUpgrade(int cost, bool enoughCoin);
    static std::string ConvertNumberToString(int number);
    SkillEquipView* GetCurrent() const;
    /// A card's button: opens on the card, switches to another card, or closes
    /// when pressed again for the card it shows.
    void OpenFor(SkillEquipView* card);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<SkillEquipView> _current;
};

/// Builds the tooltip, hidden, into `parent`.
UpgradeToolTip* MakeUpgradeToolTip(Engine::GameObject* parent, Engine::Vec2 pos);

}  // namespace Ui::Skill
