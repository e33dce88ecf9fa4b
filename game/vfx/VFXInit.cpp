/*
 * Creates the explosion pool on Awake and plays the victory confetti on request, with the current
 * instance reachable through a slot.
 */
#include "game/vfx/VFXInit.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/battle/ObjectPoolManager.h"

namespace VFX {
namespace {
Engine::InstanceSlot<VFXInit>& VFXInitSlot() {
    static Engine::InstanceSlot<VFXInit> slot;
    return slot;
}
}  // namespace

VFXInit* VFXInit::Instance() { return VFXInitSlot().Get(); }

void VFXInit::Awake() {
    VFXInitSlot().Set(this);
    auto* pool = Manager::ObjectPoolManager::Instance();
    // Without an explosion set, nothing is pooled and nothing logged; the error is for a missing
    // pool only.
    if (explosion && pool) pool->CreatePool(explosion, 5);
    else if (explosion) Engine::Log::Error("VFXInit: no object pool for the explosions");
}

void VFXInit::OnDestroy() { VFXInitSlot().Clear(this); }

void VFXInit::PlayWinVFX() {
    for (auto* c : confetties) {
        if (!c) continue;
        c->gameObject()->SetActive(true);
        c->Play();
    }
}

}  // namespace VFX
