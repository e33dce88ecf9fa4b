/*
 * Slides the object sideways in a loop while the component is enabled. OnEnable starts a sweep at
 * once, and each completed sweep starts the next after delayEachLoop, setting off the button's
 * bounce through the tween's play callback. OnDisable ends the loop and restores the start x.
 */
#include "game/ui/widgets/VFXShine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ButtonAnimator.h"

namespace Ui::Widgets {

void VFXShine::OnEnable() {
    auto* rt = Engine::Ui::RectOf(gameObject());
    // Taken on the first enable only, so later sweeps and enables all begin from the same x.
    if (!_haveStart) {
        _startX = rt->anchoredPosition.x;
        _haveStart = true;
    }
    Sweep(0);
}

void VFXShine::Sweep(float delay) {
    auto* rt = Engine::Ui::RectOf(gameObject());
    rt->anchoredPosition.x = _startX;
    _tween = Engine::Tweens::To([rt] { return rt->anchoredPosition.x; },
                                [rt](const float& x) { rt->anchoredPosition.x = x; }, endPosX, duration,
                                gameObject())
                 ->SetEase(Engine::Ease::Linear)
                 ->SetDelay(delay)
                 ->SetUpdate(true)
                 ->OnPlay([this] { PlayButtonAnim(); })
                 ->OnComplete([this] { Sweep(delayEachLoop); });
}

void VFXShine::PlayButtonAnim() {
    if (animator) animator->SetTrigger("Bounce");
}

void VFXShine::StopTween() {
    if (_tween) {
        _tween->Rewind();
        _tween->Kill();
        _tween.reset();
    }
    // Before the first enable _startX is only its initial 0, and writing that would shift the
    // object.
    if (_haveStart) Engine::Ui::RectOf(gameObject())->anchoredPosition.x = _startX;
}

void VFXShine::OnDisable() { StopTween(); }

}  // namespace Ui::Widgets
