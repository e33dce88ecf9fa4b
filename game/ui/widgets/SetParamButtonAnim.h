#pragma once
#include "engine/core/Component.h"

namespace Ui::Widgets {

class ButtonAnimator;

enum class ParamType { Bool = 0, Trigger = 1 };
enum class ParamId { Bounce = 0, BounceLoop = 1, ScaleLoop = 2 };

const char* ParamName(ParamId id);

/// Sets one animator parameter of its own button when it becomes active.
class SetParamButtonAnim : public Engine::ComponentT<SetParamButtonAnim> {
public:
    ParamType paramType = ParamType::Trigger;
    ParamId paramId = ParamId::Bounce;
    ButtonAnimator* animator = nullptr;

    void OnEnable() override;
};

}  // namespace Ui::Widgets
