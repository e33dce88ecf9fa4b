#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Ui::Widgets {

class ButtonAnimator;

/// A shine that sweeps across a button, then rests and sweeps again.
class VFXShine : public Engine::ComponentT<VFXShine> {
public:
    float endPosX = 400;
    float duration = 0.6f;
    float delayEachLoop = 2;
    Engine::Ref<ButtonAnimator> animator;

    void OnEnable() override;
    void OnDisable() override;
    void PlayButtonAnim();
    void StopTween();

private:
    void Sweep(float delay);
    Engine::TweenPtr _tween;
    float _startX = 0;
    bool _haveStart = false;
};

}  // namespace Ui::Widgets
