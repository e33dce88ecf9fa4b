#pragma once
// The owned row and the locked row of the skills tab: their cards in order,
// then one blank card.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/mainmenu/skill/SkillRow.h"

namespace Ui::Skill {

class SkillEquipView;

/// Owned skills that are not equipped.
class SkillCollectController : public Engine::ComponentT<SkillCollectController> {
public:
    std::vector<Engine::Ref<SkillEquipView>> skillCollect;  // the cards, the blank last
    SkillRowLayout layout;
    std::function<void(SkillEquipView*)> onCardMade;

    /// Makes the row again from `details`.
    void SetData(const std::vector<SkillDetail>& details);
    /// The detail of card `index`.
    SkillDetail SetStat(int index) const;
};

/// Skills not owned yet.
class SkillLockController : public Engine::ComponentT<SkillLockController> {
public:
    std::vector<Engine::Ref<SkillEquipView>> lockSkills;  // the cards, the blank last
    SkillRowLayout layout;

    void SetData(const std::vector<SkillDetail>& details);
};

}  // namespace Ui::Skill
