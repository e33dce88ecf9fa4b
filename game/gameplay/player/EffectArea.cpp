/*
 * Times the life of a skill's area and passes its effect to enemies that touch it. Each enable
 * starts a countdown that ends in the pool or in destruction, while trigger entries tagged "Enemy"
 * go to the subclass's Apply. Each Apply asks EnemyLink for a creep receiver and a boss receiver,
 * sends the effect to what it finds and attaches the matching visual.
 */
#include "game/gameplay/player/EffectArea.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/vfx/VfxUtils.h"
#include "game/gameplay/player/EnemyLink.h"

namespace Gameplay::Skill::PlayerSkill {

void EffectArea::OnEnable() {
    // A pooled area is enabled again on reuse, so the count restarts here.
    _affected = 0;
    StartSequence(DestroyLater());
}

Engine::Sequence EffectArea::DestroyLater() {
    co_await Engine::Seconds(timeDestroy);
    // Pools are looked up by object name, so an area renamed to something without a pool is
    // destroyed instead of reused.
    if (auto* pool = Manager::ObjectPoolManager::Instance(); pool && pool->HasPool(gameObject()->name))
        pool->ReturnObjectToPool(gameObject());
    else
        Engine::World::Get().Destroy(gameObject());
}

void EffectArea::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    Engine::GameObject* enemy = other->gameObject();
    if (!enemy->CompareTag("Enemy")) return;
    // Counted before Apply, so a tagged object with no receiver counts too.
    ++_affected;
    Apply(enemy);
}

void FreezeArea::Apply(Engine::GameObject* enemy) {
    if (auto* creep = EnemyLink::CreepSlow(enemy)) {
        creep->SlowDetect(kSeconds, slowEffect);
        EnemyLink::AttachVisual(enemy, false, Utils::VfxUtils::FreezeCreep, kSeconds);
    }
    if (auto* boss = EnemyLink::BossSlow(enemy)) {
        boss->SlowDetect(kSeconds, slowEffect);
        EnemyLink::AttachVisual(enemy, true, Utils::VfxUtils::FreezeBoss, kSeconds);
    }
}

void SlowArea::Apply(Engine::GameObject* enemy) {
    if (auto* creep = EnemyLink::CreepSlow(enemy)) {
        creep->SlowDetect(kSeconds, slowEffect);
        EnemyLink::AttachVisual(enemy, false, Utils::VfxUtils::SlowCreep, kSeconds);
    }
    if (auto* boss = EnemyLink::BossSlow(enemy)) {
        boss->SlowDetect(kSeconds, slowEffect);
        EnemyLink::AttachVisual(enemy, true, Utils::VfxUtils::SlowBoss, kSeconds);
    }
}

void PoisonArea::Apply(Engine::GameObject* enemy) {
    if (auto* creep = EnemyLink::CreepPoison(enemy)) {
        creep->PoisonEffect(countEffect, perEffectTime, poisonEffectDamage);
        // The visual lasts as long as the ticks: 3 ticks 1 second apart keep it for 3 seconds.
        EnemyLink::AttachVisual(enemy, false, Utils::VfxUtils::PoisonCreep, VisualSeconds());
    }
    if (auto* boss = EnemyLink::BossPoison(enemy)) {
        boss->PoisonEffect(countEffect, perEffectTime, poisonEffectDamage);
        EnemyLink::AttachVisual(enemy, true, Utils::VfxUtils::PoisonBoss, VisualSeconds());
    }
}

}  // namespace Gameplay::Skill::PlayerSkill
