/*
 * Instantiates the effect once, under its container or else under this object, and plays that same
 * clone on every trigger.
 */
#include "game/vfx/VFXTrigger.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace VFX {

void VFXTrigger::Start() {
    if (!_vfx || _vfxClone) return;
    _vfxClone = Engine::World::Get().Instantiate(*_vfx, _gameObjectContainer ? _gameObjectContainer.get() : gameObject());
}

void VFXTrigger::TriggerVFX() {
    // A trigger that comes before Start makes the clone here; Start then finds it and returns.
    if (!_vfxClone) Start();
    if (!_vfxClone) return;
    _vfxClone->SetActive(true);
    for (auto* p : _vfxClone->GetComponentsInChildren<Engine::ParticleSystem>(true)) p->Play();
}

}  // namespace VFX
