#pragma once

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutBounce,
};

/// Eased progress for t in [0, 1] (OutBack overshoots past 1 on the way).
float Evaluate(Ease ease, float t);

}  // namespace Engine
