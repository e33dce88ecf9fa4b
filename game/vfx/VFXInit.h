#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace VFX {

/// The battle scene's effects: the pooled explosion (5 ready copies) and the
/// victory confetti.
class VFXInit : public Engine::ComponentT<VFXInit> {
public:
    static VFXInit* Instance();

    /// Explosion template, drawn from the object pool by whoever hits something.
    Engine::GameObject* explosion = nullptr;
    /// Victory confetti (UI particle effects).
    std::vector<Engine::ParticleSystem*> confetties;

    void PlayWinVFX();

    int ExecutionOrder() const override { return -500; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace VFX
