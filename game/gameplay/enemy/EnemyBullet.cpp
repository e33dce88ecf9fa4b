/*
 * Moves enemy bullets down the screen and applies one effect to the player per activation. The
 * base class handles flight, visibility and contact, then hands the player object to the
 * subclass's HitPlayer, which looks up the damage, slow or poison interface and disposes of the
 * bullet. An object lacking that interface still triggers the sound and uses up the bullet.
 */
#include "game/gameplay/enemy/EnemyBullet.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/enemy/Enemy.h"
#include "game/gameplay/enemy/EnemySfx.h"

namespace Gameplay::PlayCore {

void EnemyBullet::Awake() {
    gameObject()->layer = kLayer;
    auto& physics = Engine::PhysicsSystem::Of(Engine::World::Get());
    physics.IgnoreLayerCollision(kLayer, kLayer);
    physics.IgnoreLayerCollision(kLayer, Enemy::kMeleeLayer);
    physics.IgnoreLayerCollision(kLayer, Enemy::kRangeLayer);
}

void EnemyBullet::OnEnable() {
    _sprite = gameObject()->GetComponentInChildren<Engine::SpriteRenderer>();
    // Both flags are reset for each flight; a reused bullet would otherwise ignore the player or
    // go back before it entered the view.
    _wasVisible = false;
    _spent = false;
    if (auto* rb = GetComponent<Engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
}

void EnemyBullet::FixedUpdate() {
    // Straight down at `speed`: the body flies by its velocity.
    if (auto* rb = GetComponent<Engine::Rigidbody2D>())
        rb->SetVelocity({0, -speed});
    else
        transform().Translate({0, -speed * Engine::Time::deltaTime()});
}

void EnemyBullet::Update() {
    // Back to the pool once it has left the view (seen before, not seen now).
    if (!_sprite) return;
    bool visible = _sprite->isVisible();
    if (visible) {
        // A bullet fired from outside the view has to be seen once before being unseen can return
        // it.
        _wasVisible = true;
    } else if (_wasVisible) {
        ReturnToPool();
    }
}

void EnemyBullet::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (_spent || !other || !gameObject()->activeInHierarchy()) return;
    Engine::GameObject* target = other->gameObject();
    if (!target || !target->CompareTag("Player")) return;
    // Set before the effect, so a second contact, such as another collider of the player, cannot
    // apply it again.
    _spent = true;
    HitPlayer(target);
}

void EnemyBullet::ReturnToPool() {
    if (auto* pool = Manager::ObjectPoolManager::Instance())
        pool->ReturnObjectToPool(gameObject());
    else
        gameObject()->SetActive(false);
}

void EnemyBullet::ReturnOrDestroy() {
    if (Manager::ObjectPoolManager::Instance()) {
        ReturnToPool();
        return;
    }
    // Deactivated first, so the contact check already rejects the bullet while it is being
    // destroyed.
    gameObject()->SetActive(false);
    Engine::World::Get().Destroy(gameObject());
}

void EnemyNormalBullet::HitPlayer(Engine::GameObject* player) {
    EnemySfx::PlayerHit();
    if (auto* hurt = player->GetComponent<IHurt>()) hurt->EarnDamage(damage);
    ReturnToPool();
}

void EnemyFreezeBullet::HitPlayer(Engine::GameObject* player) {
    EnemySfx::PlayerHit();
    // Without stats all numbers are zero, giving a slow of 0 for 0 seconds.
    auto s = StatsOrZero();
    if (auto* slow = player->GetComponent<ISlow>()) slow->SlowDetect(s.duration, s.effectRating);
    ReturnOrDestroy();
}

void EnemyPoisonBullet::HitPlayer(Engine::GameObject* player) {
    EnemySfx::PlayerHit();
    auto s = StatsOrZero();
    // The order matters: number of ticks, seconds between them, then the health fraction per tick.
    if (auto* poison = player->GetComponent<IPoison>()) poison->PoisonEffect(s.timeEffect, s.duration, s.effectRating);
    ReturnOrDestroy();
}

void EnemyDestroyBullet::HitPlayer(Engine::GameObject* player) {
    EnemySfx::PlayerHit();
    auto s = StatsOrZero();
    // Damage 20 with rating 1.5 deals 30; without stats the product is 0.
    if (auto* hurt = player->GetComponent<IHurt>()) hurt->EarnDamage(damage * s.effectRating);
    ReturnOrDestroy();
}

}  // namespace Gameplay::PlayCore
