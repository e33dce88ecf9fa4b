#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace VFX {

/// The tank's heal and immortality glows.
class PlayerVfxController : public Engine::ComponentT<PlayerVfxController> {
public:
    Engine::ParticleSystem* heal = nullptr;
    Engine::ParticleSystem* immortal = nullptr;

    void Healing();
    void Immortal();
    void DoneImmortal();

    void RemapReferences(const Engine::CloneMap& map) override {
        heal = map.Remap(heal);
        immortal = map.Remap(immortal);
    }
};

}  // namespace VFX
