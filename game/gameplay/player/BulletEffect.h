#pragma once
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "game/collection/HeroConfig.h"
#include "game/gameplay/player/PlayerSkillStats.h"

namespace Engine {
class Rigidbody2D;
class SpriteRenderer;
class Collider2D;
}

namespace Gameplay::Skill::PlayerSkill {

using Collection::PlayerSkillType;
using Gameplay::PlayCore::PlayerSkillStats;

/// Base of every player projectile: flies straight up at `speed` and is
/// destroyed once no camera sees its sprite. Hits are the members' business.
class BulletEffect : public Engine::Component {
public:
    float Damage = 0;
    PlayerSkillType bulletType = PlayerSkillType::Normal;
    float speed = 12;  // world units per second

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    /// How many enemies this bullet has hit (tests, logs).
    int hits() const { return _hits; }

protected:
    BulletEffect() = default;
    BulletEffect(const BulletEffect& o);
    /// Contact with an object tagged "Enemy".
    virtual void OnHitEnemy(Engine::GameObject* enemy) { (void)enemy; }
    /// Sound, explosion and damage shared by every hit.
    void HitFeedback(Engine::GameObject* enemy);
    void Hurt(Engine::GameObject* enemy);
    void DestroySelf();

    Engine::SpriteRenderer* _renderer = nullptr;
    Engine::Rigidbody2D* _rb = nullptr;
    int _hits = 0;
    bool _spent = false;
};

/// A skill projectile takes its numbers from the tank and the skill row.
class ISkill {
public:
    virtual ~ISkill() = default;
    virtual void SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) = 0;
};

/// Hurts the first enemy it touches and is gone.
class NormalBulletEffect : public Engine::ComponentT<NormalBulletEffect, BulletEffect> {
protected:
    void OnHitEnemy(Engine::GameObject* enemy) override;
};

/// Passes through and hurts every enemy it touches.
class LaserBulletEffect : public Engine::ComponentT<LaserBulletEffect, BulletEffect> {
protected:
    void OnHitEnemy(Engine::GameObject* enemy) override;
};

/// Freezes what walks into the area it leaves at the first enemy it touches.
class FreezeBulletEffect : public Engine::ComponentT<FreezeBulletEffect, BulletEffect>, public ISkill {
public:
    /// Trail particles (a child), started when the bullet appears.
    Engine::Ref<Engine::GameObject> particle;
    /// Template of the FreezeArea (or its asset path).
    Engine::GameObject* slowArea = nullptr;
    std::string areaPath;
    std::array<int, 2> fieldSize{3, 3};

    void SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) override;
    void OnEnable() override;

protected:
    void OnHitEnemy(Engine::GameObject* enemy) override;
};

/// Leaves a slowing area at the first enemy it touches.
class SlowBulletEffect : public Engine::ComponentT<SlowBulletEffect, BulletEffect>, public ISkill {
public:
    Engine::GameObject* slowArea = nullptr;
    std::string areaPath;
    float slowRating = -0.5f;
    std::array<int, 2> fieldSize{3, 3};

    void SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) override;

protected:
    void OnHitEnemy(Engine::GameObject* enemy) override;
};

/// Leaves a poison cloud at the first enemy it touches.
class PoisonBulletEffect : public Engine::ComponentT<PoisonBulletEffect, BulletEffect>, public ISkill {
public:
    int countEffect = 3;
    float perEffectTime = 1;
    float poisonEffectDamage = 0.05f;
    Engine::GameObject* poisonArea = nullptr;
    std::string areaPath;
    std::array<int, 2> fieldSize{3, 3};

    void SetData(const Collection::HeroConfig& heroConfig, const PlayerSkillStats& stats) override;

protected:
    void OnHitEnemy(Engine::GameObject* enemy) override;
};

/// Places a new area from `templ` (or the template at `path`) at `position`,
/// sized to `widthCells` of the grid.
Engine::GameObject* SpawnArea(Engine::GameObject* templ, const std::string& path, Engine::Vec2 position,
                              int widthCells, int heightCells);

}  // namespace Gameplay::Skill::PlayerSkill
