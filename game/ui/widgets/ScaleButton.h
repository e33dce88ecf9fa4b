#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Ui::Widgets {

/// A pulsing button with a shine sweeping across it (unscaled time).
class ScaleButton : public Engine::ComponentT<ScaleButton> {
public:
    Engine::Vec2 targetScale{1.08f, 1.08f};
    float duration = 1;
    Engine::Ref<Engine::Ui::RectTransform> vfxShine;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::TweenPtr _scale, _shine;
    Engine::Vec2 _startScale{1, 1};
    float _shineStartX = 0;
};

}  // namespace Ui::Widgets
