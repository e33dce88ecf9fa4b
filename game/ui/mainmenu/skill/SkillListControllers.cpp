/*
 * Holds the owned and the locked row, each destroyed and built anew on every SetData.
 */
#include "game/ui/mainmenu/skill/SkillListControllers.h"

#include "game/ui/mainmenu/skill/SkillEquipView.h"

namespace Ui::Skill {

void SkillCollectController::SetData(const std::vector<SkillDetail>& details) {
    DestroyCards(skillCollect);
    skillCollect = BuildRow(layout, details);
    if (onCardMade)
        for (SkillEquipView* c : skillCollect)
            if (!c->blank) onCardMade(c);
}

SkillDetail SkillCollectController::SetStat(int index) const {
    // The blank counts too, so the last index gives its unset detail.
    if (index < 0 || index >= static_cast<int>(skillCollect.size())) return {};
    return skillCollect[index]->GetDetail();
}

void SkillLockController::SetData(const std::vector<SkillDetail>& details) {
    DestroyCards(lockSkills);
    lockSkills = BuildRow(layout, details);
}

}  // namespace Ui::Skill
