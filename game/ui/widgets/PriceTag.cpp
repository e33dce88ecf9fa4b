/*
 * Puts a price on a pill and colours the amount by whether it can be paid.
 */
#include "game/ui/widgets/PriceTag.h"

#include "engine/core/GameObject.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Widgets {

void PriceTag::Set(int price, bool affordable) {
    _price = price;
    _affordable = affordable;
    // The state above is kept even when there is no text to show it.
    if (!amount) return;
    amount->SetText(CompactNumber(price, 2));
    amount->color = affordable ? Theme::Palette::Ink : Theme::Palette::Danger;
}

PriceTag* MakePriceTag(Engine::GameObject* parent, const PriceTagSetup& s) {
    auto* text = MakePill(parent, {.name = s.name, .icon = s.icon, .pos = s.pos, .box = s.box, .anchor = s.anchor});
    // MakePill returns the amount text, so the tag goes on that text's parent.
    auto* tag = text->gameObject()->transform().parent()->gameObject()->AddComponent<PriceTag>();
    tag->amount = text;
    tag->Set(s.price, s.affordable);
    return tag;
}

}  // namespace Ui::Widgets
