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
    Engine::Ui::Text* skillName = nullptr;
    Engine::Ui::Text* damageRating = nullptr;
    Engine::Ui::Text* effectRating = nullptr;
    Engine::Ui::Text* mana = nullptr;
    Engine::Ui::Text* cooldown = nullptr;
    Engine::Ui::Text* description = nullptr;
};

class UpgradeToolTip : public Engine::ComponentT<UpgradeToolTip, ::Ui::Popup> {
public:
    static UpgradeToolTip* Instance();

    SkillEquipView* view = nullptr;  // mirrors the current card
    Engine::Ui::Button* upgrade = nullptr;
    Engine::Ui::Button* use = nullptr;
    Engine::Ui::Text* useText = nullptr;
    Engine::Ui::Button* close = nullptr;
    InfoSkillView infoSkillView;
    Engine::Ui::Text* costUpgrade = nullptr;
    SkillContainer* skillContainer = nullptr;
    Engine::GameObject* vfxShine = nullptr;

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
    SkillEquipView* GetCurrent() const { return _current; }
    /// A card's button: opens on the card, switches to another card, or closes
    /// when pressed again for the card it shows.
    void OpenFor(SkillEquipView* card);

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    SkillEquipView* _current = nullptr;
};

/// Builds the tooltip, hidden, into `parent`.
UpgradeToolTip* MakeUpgradeToolTip(Engine::GameObject* parent, Engine::Vec2 pos);

}  // namespace Ui::Skill
