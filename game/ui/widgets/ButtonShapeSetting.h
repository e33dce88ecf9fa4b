#pragma once
#include "engine/core/Component.h"

namespace Ui::Widgets {

/// Makes its image take touches only where the drawn shape is opaque enough.
class ButtonShapeSetting : public Engine::ComponentT<ButtonShapeSetting> {
public:
    static constexpr float AlphaThreshold = 0.1f;
    void Start() override;
};

}  // namespace Ui::Widgets
