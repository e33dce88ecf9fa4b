/*
 * Lays out, builds and destroys the cards of a skill row. BuildRow asks PositionOf for each place
 * and hands the list to the caller, who later gives it to DestroyCards.
 */
#include "game/ui/mainmenu/skill/SkillRow.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/mainmenu/skill/SkillEquipView.h"

namespace Ui::Skill {

Engine::Vec2 SkillRowLayout::PositionOf(int index, int count) const {
    const int perLine = std::max(1, columns);
    // Cards in this line, so a short last line is centred. With 3 columns and 5 cards, index 3
    // gives 5 - 3 = 2, placing the pair half a step either side of 0.
    const int inLine = std::min(count - (index / perLine) * perLine, perLine);
    const float step = card.x + gap;
    const float x = (static_cast<float>(index % perLine) - (static_cast<float>(inLine) - 1) / 2) * step;
    const float y = -static_cast<float>(index / perLine) * (card.y + gap);
    return {x, y};
}

void DestroyCards(std::vector<Engine::Ref<SkillEquipView>>& cards) {
    for (SkillEquipView* c : cards) {
        if (!c) continue;
        // Hidden first, so the old card cannot show beside its replacement.
        c->gameObject()->SetActive(false);
        Engine::World::Get().Destroy(c->gameObject());
    }
    cards.clear();
}

std::vector<Engine::Ref<SkillEquipView>> BuildRow(const SkillRowLayout& layout, const std::vector<SkillDetail>& details) {
    std::vector<Engine::Ref<SkillEquipView>> cards;
    // One more than the details, for the closing blank; an empty list still gives that one card.
    const int count = static_cast<int>(details.size()) + 1;
    for (int i = 0; i < count; ++i) {
        const bool blank = i == count - 1;
        auto* card = MakeSkillCard(layout.spawn, {.name = blank ? "Blank" : "Card" + std::to_string(details[i].id),
                                                  .pos = layout.PositionOf(i, count), .box = layout.card,
                                                  .blank = blank});
        if (!blank) card->SetData(details[i]);
        cards.push_back(card);
    }
    return cards;
}

}  // namespace Ui::Skill
