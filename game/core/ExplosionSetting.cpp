#include "game/core/ExplosionSetting.h"

#include "engine/core/Log.h"
#include "game/core/ObjectPoolManager.h"

namespace VFX {

void ExplosionSetting::OnEnable() {
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<Engine::SkeletonAnimation>(true);
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, "explosion", true);
    _pending = StartSequence(ReturnLater());
}

Engine::Sequence ExplosionSetting::ReturnLater() {
    co_await Engine::Seconds(time / 1000.0);
    _pending = 0;
    if (auto* pool = Manager::ObjectPoolManager::Instance()) pool->ReturnObjectToPool(gameObject());
    else gameObject()->SetActive(false);
}

void ExplosionSetting::OnDisable() {
    // Deactivation ends the wait; only a destroyed explosion reports it.
    if (_pending && gameObject()->IsDestroyed()) Engine::Log::Info("The task was cancelled.");
    _pending = 0;
}

void ExplosionSetting::OnDestroy() {
    if (_pending) Engine::Log::Info("The task was cancelled.");
    _pending = 0;
}

}  // namespace VFX
