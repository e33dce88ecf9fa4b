#pragma once
// What the three rows of the skills tab share: where their cards stand and
// how a row of cards is made again from a list of details.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/mainmenu/skill/SkillRules.h"

namespace Engine {
class GameObject;
}

namespace Ui::Skill {

class SkillEquipView;

/// Cards of one row: left to right from the middle of `spawn`.
struct SkillRowLayout {
    Engine::Ref<Engine::GameObject> spawn{};
    Engine::Vec2 card{150, 210};
    float gap = 14;
    int columns = 6;

    Engine::Vec2 PositionOf(int index, int count) const;
};

/// Hides and destroys the cards (they go at the end of the frame; hidden now).
void DestroyCards(std::vector<Engine::Ref<SkillEquipView>>& cards);
/// One card per detail, in order, then one blank card.
std::vector<Engine::Ref<SkillEquipView>> BuildRow(const SkillRowLayout& layout, const std::vector<SkillDetail>& details);

}  // namespace Ui::Skill
