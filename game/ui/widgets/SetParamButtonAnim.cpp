/*
 * On each enable, fires one trigger or sets one bool to true on the ButtonAnimator of the same
 * object; without an animator nothing happens.
 */
#include "game/ui/widgets/SetParamButtonAnim.h"

#include "engine/core/GameObject.h"
#include "game/ui/widgets/ButtonAnimator.h"

namespace Ui::Widgets {

const char* ParamName(ParamId id) {
    switch (id) {
        case ParamId::Bounce: return "Bounce";
        case ParamId::BounceLoop: return "BounceLoop";
        case ParamId::ScaleLoop: return "ScaleLoop";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "Bounce";
}

void SetParamButtonAnim::OnEnable() {
    animator = GetComponent<ButtonAnimator>();
    if (!animator) return;
    if (paramType == ParamType::Trigger)
        animator->SetTrigger(ParamName(paramId));
    else
        animator->SetBool(ParamName(paramId), true);
}

}  // namespace Ui::Widgets
