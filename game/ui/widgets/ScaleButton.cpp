/*
 * Runs two endless tweens while the object is enabled: a yoyo pulse of its scale and, when a shine
 * is set, a sweep along x. OnEnable records the resting scale and shine position; OnDisable stops
 * both tweens and puts those values back.
 */
#include "game/ui/widgets/ScaleButton.h"

#include "engine/core/GameObject.h"

namespace Ui::Widgets {

void ScaleButton::OnEnable() {
    _startScale = transform().localScale();
    _scale = Engine::Tweens::Scale(transform(), targetScale, duration)
                 ->SetEase(Engine::Ease::InOutSine)
                 ->SetLoops(-1, Engine::LoopType::Yoyo)
                 ->SetUpdate(true)
                 ->SetLink(gameObject());
    if (vfxShine) {
        Engine::Ui::RectTransform* shine = vfxShine;
        _shineStartX = shine->anchoredPosition.x;
        // Restart jumps back to the start after each sweep, which lasts 2 s at the default
        // duration.
        _shine = Engine::Tweens::To([shine] { return shine->anchoredPosition.x; },
                                    [shine](const float& x) { shine->anchoredPosition.x = x; }, 500.0f,
                                    duration + 1, shine->gameObject())
                     ->SetEase(Engine::Ease::InOutSine)
                     ->SetLoops(-1, Engine::LoopType::Restart)
                     ->SetUpdate(true);
    }
}

void ScaleButton::OnDisable() {
    for (auto* t : {&_scale, &_shine}) {
        if (*t) {
            (*t)->Rewind();
            (*t)->Kill();
            t->reset();
        }
    }
    // Restored so the next OnEnable records the resting scale, not one caught mid-pulse such as
    // 1.05.
    transform().SetLocalScale(_startScale);
    if (vfxShine) vfxShine->anchoredPosition.x = _shineStartX;
}

void ScaleButton::OnDestroy() { Engine::Tweens::KillAll(); }

}  // namespace Ui::Widgets
