#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/mainmenu/skill/SkillRow.h"

namespace Ui::Skill {

class SkillEquipView;

/// The equipped row of the skills tab: three places, a card or empty each,
/// the empty ones always last. The battle needs all three filled.
class SkillEquippedController : public Engine::ComponentT<SkillEquippedController> {
public:
    /// Always three entries once built; nullptr is an empty place.
    std::vector<Engine::Ref<SkillEquipView>> skillEquipped;
    SkillRowLayout layout{.card = {220, 290}, .gap = 40, .columns = 3};
    /// Called for every card made (the tab wires its button).
    std::function<void(SkillEquipView*)> onCardMade;

    /// Cards for the details (made only for places that have none yet), then
    /// empty places up to three.
    void SetData(const std::vector<SkillDetail>& details);
    /// The card takes the first empty place (nothing when none is empty).
    void AddSkill(SkillEquipView* card);
    /// The place holding a card of the same id becomes empty; the others close up.
    void RemoveSkill(SkillEquipView* card);
    /// Moves each card after an empty place one place forward.
    void SetListSkill();
    /// Place `index` shows what `skill` shows.
    void SwitchSkill(const SkillEquipView& skill, int index);
    /// All three stored places hold a skill card.
    bool CheckEquipEnough() const;
    /// At least one stored place is empty.
    bool CheckEquipIsNotFull() const;
    /// Puts every card where its place is.
    void Place();
    /// The skill tutorial: opens the tooltip on the first equipped card as
    /// its button would (left open when it already shows that card), with
    /// the tooltip's use button off.
    void OpenSkillTutorial();
};

}  // namespace Ui::Skill
