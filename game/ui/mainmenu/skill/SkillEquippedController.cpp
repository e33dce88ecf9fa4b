#include "game/ui/mainmenu/skill/SkillEquippedController.h"

#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {

bool SkillEquippedController::CheckEquipEnough() const {
    for (auto& slot : UserData::UserDataBase::GetSkillEquip())
        if (!slot || slot->ID < 1 || slot->ID > 5) return false;
    return true;
}

bool SkillEquippedController::CheckEquipIsNotFull() const { return !CheckEquipEnough(); }

}  // namespace Ui::Skill
