/*
 * Opens a text bubble beside a target and closes it at the next tap. ShowFor sets the text, places
 * the bubble and then opens the popup; MakeTooltip builds the bubble and the full-screen clear
 * button that calls InActive.
 */
#include "game/ui/widgets/Tooltip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Widgets {
using Engine::Vec2;

void Tooltip::ShowFor(Engine::Ui::RectTransform* target, const std::string& message) {
    if (text) text->SetText(message);
    auto* root = rectTransform();
    auto* parent = root ? root->parentRect() : nullptr;
    if (target && bubble && parent) {
        // Worked out in the parent's space: the popup itself may be at scale zero.
        Engine::Rect r = target->ScreenRect();
        Vec2 top = parent->ScreenToLocal({r.x + r.w / 2, r.y}) - root->LocalPivotPosition();
        Vec2 bottom = parent->ScreenToLocal({r.x + r.w / 2, r.y + r.h}) - root->LocalPivotPosition();
        Vec2 half = root->size() * 0.5f;
        Vec2 b = bubble->size() * 0.5f;
        Vec2 at{top.x, top.y + gap + b.y};
        // With a 1920-high root, a 120-high bubble and a gap of 10, a target top at 850 gives y =
        // 920, whose upper edge 980 passes 960; a target bottom at 750 then puts the bubble at
        // 680.
        if (at.y + b.y > half.y) at.y = bottom.y - gap - b.y;  // no room above
        // Keeps the bubble within the sides. It must be no wider than the root, or the bounds
        // given to std::clamp cross.
        at.x = std::clamp(at.x, -half.x + b.x, half.x - b.x);
        bubble->anchoredPosition = at;
    }
    Active();
}

Tooltip* MakeTooltip(Engine::GameObject* parent, const TooltipSetup& s) {
    auto* root = Engine::Ui::MakeStretched(parent, s.name)->gameObject();
    // A clear catcher over the screen: the next tap anywhere closes the tip.
    auto* catcher = MakeImage(root, {.name = "Catcher", .box = Theme::Space::Screen,
                                     .color = Engine::Color::Clear(), .touchable = true});
    Engine::Ui::RectOf(catcher->gameObject())->Stretch();
    // The bubble takes no touches, so a tap on it reaches the catcher as well.
    auto* panel = MakePanel(root, {.name = "Bubble", .box = s.box, .look = Theme::Look::PanelDark});
    auto* text = MakeText(panel->gameObject(), {.name = "Text", .size = Theme::Font::Small,
                                                .box = {s.box.x - 40, s.box.y - 20}});
    auto* tip = root->AddComponent<Tooltip>();
    tip->animationTime = Theme::Motion::Popup;
    tip->bubble = Engine::Ui::RectOf(panel->gameObject());
    tip->text = text;
    auto* close = catcher->gameObject()->AddComponent<Engine::Ui::Button>();
    close->targetGraphic = catcher;
    close->onClick.Subscribe(tip, [tip] { tip->InActive(); });
    return tip;
}

}  // namespace Ui::Widgets
