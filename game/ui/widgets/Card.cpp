/*
 * Builds a card as a background image with up to three children, each made only when its text or
 * sprite name is not empty. Pointers to skipped parts stay null in the returned Card, so callers
 * must check them.
 */
#include "game/ui/widgets/Card.h"

#include "engine/core/GameObject.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Widgets {

Card MakeCard(Engine::GameObject* parent, const CardSetup& s) {
    Card c;
    c.back = MakeImage(parent, {.name = s.name, .sprite = s.sprite, .pos = s.pos, .box = s.box});
    Engine::GameObject* g = c.back->gameObject();
    const float width = s.box.x - 10;
    // At the default size of 120 the picture spans y from -20 to 100, above the name's top edge at
    // -35.
    if (!s.icon.empty())
        c.icon = MakeImage(g, {.name = "Icon", .sprite = s.icon, .pos = {0, 40}, .box = {s.iconSize, s.iconSize}});
    if (!s.title.empty())
        c.title = MakeText(g, {.name = "Name", .text = s.title, .size = s.titleSize, .bold = true, .pos = {0, -60},
                               .box = {width, 50}});
    if (!s.line.empty())
        c.line = MakeText(g, {.name = s.lineName, .text = s.line, .size = Theme::Font::Small, .color = s.lineColor,
                              .pos = {0, -105}, .box = {width, 44}});
    return c;
}

}  // namespace Ui::Widgets
