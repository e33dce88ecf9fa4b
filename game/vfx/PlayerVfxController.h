#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace VFX {

/// The tank's heal and immortality glows.
class PlayerVfxController : public Engine::ComponentT<PlayerVfxController> {
public:
    Engine::Ref<Engine::ParticleSystem> heal;
    Engine::Ref<Engine::ParticleSystem> immortal;

    void Healing();
    void Immortal();
    void DoneImmortal();

};

}  // namespace VFX
