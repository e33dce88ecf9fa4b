/*
 * Cancels the parent's x scale with an inverse scale of its own, so the shade keeps its size while
 * the canvas group's alpha follows that scale.
 */
#include "game/ui/widgets/PopupShade.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace Ui::Widgets {

void PopupShade::Follow() {
    Engine::GameObject* parent = gameObject()->parent();
    if (!parent) return;
    float s = std::fabs(parent->transform().localScale().x);
    auto* group = GetComponent<Engine::Ui::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<Engine::Ui::CanvasGroup>();
    // Shut: nothing to undo (and nothing drawn).
    if (s < 1e-3f) {
        group->alpha = 0;
        return;
    }
    // At parent scale 0.5, k is 2: the product stays 1 and alpha becomes 0.5.
    float k = 1 / s;
    if (gameObject()->transform().localScale().x != k) gameObject()->transform().SetLocalScale({k, k});
    group->alpha = std::min(1.0f, s);
}

}  // namespace Ui::Widgets
