/*
 * Rebuilds the owned and locked rows from scratch on each SetData: the old cards are destroyed,
 * then BuildRow makes new ones.
 */
#include "game/ui/mainmenu/skill/SkillListControllers.h"

#include "game/ui/mainmenu/skill/SkillEquipView.h"

namespace Ui::Skill {

void SkillCollectController::SetData(const std::vector<SkillDetail>& details) {
    DestroyCards(skillCollect);
    skillCollect = BuildRow(layout, details);
    // Runs once the whole row is stored, and skips the blank card, which has no skill to open.
    if (onCardMade)
        for (auto* c : skillCollect)
            if (!c->blank) onCardMade(c);
}

// An index out of range gives a default detail with id 0, and so does the blank card, which never
// receives data.
SkillDetail SkillCollectController::SetStat(int index) const {
    if (index < 0 || index >= static_cast<int>(skillCollect.size())) return {};
    return skillCollect[index]->GetDetail();
}

void SkillCollectController::RemapReferences(const Engine::CloneMap& map) {
    for (auto*& c : skillCollect) c = map.Remap(c);
    layout.spawn = map.Remap(layout.spawn);
}

void SkillLockController::SetData(const std::vector<SkillDetail>& details) {
    DestroyCards(lockSkills);
    lockSkills = BuildRow(layout, details);
}

void SkillLockController::RemapReferences(const Engine::CloneMap& map) {
    for (auto*& c : lockSkills) c = map.Remap(c);
    layout.spawn = map.Remap(layout.spawn);
}

}  // namespace Ui::Skill
