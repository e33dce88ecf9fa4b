#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "game/gameplay/enemy/EnemyBulletStats.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Gameplay::PlayCore {

/// Base of every enemy bullet: falls straight down at `speed` and acts on the
/// first object tagged "Player" it touches. Leaving the view sends it back to
/// the object pool.
class EnemyBullet : public Engine::Component {
public:
    /// Physics layer of enemy bullets: they touch neither creeps nor each other
    /// (only the tank matters to them).
    static constexpr int kLayer = 10;

    float damage = 0;
    std::optional<EnemyBulletStats> BulletStats;
    float speed = 6;

    void SetStats(EnemyBulletStats stats) { BulletStats = stats; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    /// Plays the player-hit sound, applies the effect, then disposes of the bullet.
    virtual void HitPlayer(Engine::GameObject* player) = 0;

protected:
    EnemyBullet() = default;
    EnemyBullet(const EnemyBullet&) = default;
    /// Back to the pool (or just inactive when the scene has no pool).
    void ReturnToPool();
    /// Skill shells: back to the pool too, destroyed only in a scene without one.
    void ReturnOrDestroy();
    EnemyBulletStats StatsOrZero() const { return BulletStats.value_or(EnemyBulletStats{}); }

private:
    Engine::SpriteRenderer* _sprite = nullptr;  // found on each activation
    bool _wasVisible = false;
    bool _spent = false;  // acted on the player; ignore further contacts this life
};

/// Plain shot of creeps and bosses: damage, then back to the pool.
class EnemyNormalBullet : public Engine::ComponentT<EnemyNormalBullet, EnemyBullet> {
public:
    void HitPlayer(Engine::GameObject* player) override;
};

/// Slow and freeze skills: slows the tank by effectRating for duration seconds.
class EnemyFreezeBullet : public Engine::ComponentT<EnemyFreezeBullet, EnemyBullet> {
public:
    void HitPlayer(Engine::GameObject* player) override;
};

/// Poison skill: timeEffect ticks, duration seconds apart, effectRating each.
class EnemyPoisonBullet : public Engine::ComponentT<EnemyPoisonBullet, EnemyBullet> {
public:
    void HitPlayer(Engine::GameObject* player) override;
};

/// Destroy skill: damage × effectRating.
class EnemyDestroyBullet : public Engine::ComponentT<EnemyDestroyBullet, EnemyBullet> {
public:
    void HitPlayer(Engine::GameObject* player) override;
};

}  // namespace Gameplay::PlayCore
