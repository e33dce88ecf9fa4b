#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace VFX {

/// On the explosion template: each activation plays "explosion" in a loop and
/// goes back to the pool `time` milliseconds later.
class ExplosionSetting : public Engine::ComponentT<ExplosionSetting> {
public:
    int time = 400;  // milliseconds
    Engine::Ref<Engine::SkeletonAnimation> skeletonAnimation;

    /// Registers the template builder "Explosion": {"time": ms, "skeleton":
    /// name (optional), "particles": {"count", "color", "endColor", "speed",
    /// "size", "lifetime"} (optional)}.
    static void RegisterBuilder();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Sequence ReturnLater();
    Engine::SequenceId _pending = 0;
};

}  // namespace VFX
