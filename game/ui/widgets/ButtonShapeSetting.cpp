/*
 * Sets the alpha threshold on the Image of the same object once, at Start, and does nothing
 * without one.
 */
#include "game/ui/widgets/ButtonShapeSetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Ui::Widgets {

void ButtonShapeSetting::Start() {
    if (auto* img = GetComponent<Engine::Ui::Image>()) img->alphaHitTestMinimumThreshold = AlphaThreshold;
}

}  // namespace Ui::Widgets
