#pragma once
// A short explanation shown next to what the player tapped; the next tap
// anywhere closes it.
#include <string>

#include "engine/core/Math.h"
#include "game/ui/Popup.h"

namespace Engine::Ui {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::Ui

namespace Ui::Widgets {

class Tooltip : public Engine::ComponentT<Tooltip, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::RectTransform> bubble;
    Engine::Ref<Engine::Ui::Text> text;
    /// Canvas units between the target's top edge and the bubble.
    float gap = 16;

    /// Shows `message` above `target` (below it when there is no room above),
    /// kept inside the screen.
    void ShowFor(Engine::Ui::RectTransform* target, const std::string& message);
};

struct TooltipSetup {
    std::string name = "Tooltip";
    Engine::Vec2 box{560, 160};
};
/// Built hidden, over everything built before it in `parent` (a canvas).
Tooltip* MakeTooltip(Engine::GameObject* parent, const TooltipSetup& setup);

}  // namespace Ui::Widgets
