#pragma once
// One skill card: picture, level, the cards held against the next level's
// need, the can-upgrade mark and, in swap mode, the mark that the slot can be
// replaced. Its button opens the upgrade tooltip.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/mainmenu/skill/SkillRules.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui
namespace Ui::Widgets {
class NoticeMark;
class ProgressBar;
}  // namespace Ui::Widgets

namespace Ui::Skill {

class SkillEquipView : public Engine::ComponentT<SkillEquipView> {
public:
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<::Ui::Widgets::ProgressBar> collectCount;  // fill: cards held / cards needed
    Engine::Ref<Engine::Ui::Text> value;                 // "2/5" or "MAX LEVEL"
    Engine::Ref<Engine::Ui::Button> upgradeButton;       // opens the tooltip
    Engine::Ref<Engine::Ui::Text> level;
    Engine::Ref<Engine::Ui::Text> skillName;
    Engine::Ref<::Ui::Widgets::NoticeMark> notify;  // can be upgraded
    Engine::Ref<Engine::GameObject> switchIcon;   // swap mode: this slot can be replaced
    Engine::Ref<Engine::GameObject> lockShade;    // over a card not owned
    bool equipped = false;
    bool unlock = false;
    /// A blank card closing a row: no skill, button off.
    bool blank = false;
    int ID = 0;

    void SetData(const SkillDetail& detail);
    /// Copies another card's display (the tooltip's card).
    void SetData(const SkillEquipView& other);
    void SetView();
    void SetCanUpgrade();
    bool CheckCanUpgrade() const;
    void SetLock();
    bool GetEquipped() const { return equipped; }
    void SetEquipped() { equipped = !equipped; }
    void SetTrueEquip() { equipped = true; }
    void SetFalseEquip() { equipped = false; }
    void StartSwap();
    void FinishSwap();
    bool isFull() const { return _isFull; }
    const SkillDetail& GetDetail() const { return _skillDetail; }
    /// Cards held over cards needed (1 at the maximum level, 0 with no need).
    float fill() const { return _fill; }
    bool canUpgrade() const { return _canUpgrade; }


private:
    SkillDetail _skillDetail;
    float _fill = 0;
    bool _canUpgrade = false;
    bool _isFull = false;
};

struct SkillCardSetup {
    std::string name = "SkillCard";
    Engine::Vec2 pos{};
    Engine::Vec2 box{160, 220};
    /// A blank card: only the frame, its button off.
    bool blank = false;
};
/// Builds a card (drawn empty until SetData).
SkillEquipView* MakeSkillCard(Engine::GameObject* parent, const SkillCardSetup& setup);

}  // namespace Ui::Skill
