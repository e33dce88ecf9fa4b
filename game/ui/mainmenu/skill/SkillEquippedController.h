#pragma once
#include "engine/core/Component.h"

namespace Ui::Skill {

/// The equipped-skill row of the skills page. The battle needs all three
/// places filled.
class SkillEquippedController : public Engine::ComponentT<SkillEquippedController> {
public:
    /// All three places hold a skill card.
    bool CheckEquipEnough() const;
    /// At least one place is empty.
    bool CheckEquipIsNotFull() const;
};

}  // namespace Ui::Skill
