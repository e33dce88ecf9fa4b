#pragma once
#include "engine/core/GameObject.h"

namespace Engine {
class Collider2D;
}

namespace Gameplay::Skill::PlayerSkill {

/// An area a skill projectile leaves behind: applies its effect to every
/// creep or boss that enters it, and goes back to the battle's pool (or is
/// destroyed when it has none) `timeDestroy` seconds after it appears.
class EffectArea : public Engine::Component {
public:
    float timeDestroy = 1.5f;

    void OnEnable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    /// Enemies affected so far (tests, logs).
    int affected() const { return _affected; }

protected:
    EffectArea() = default;
    EffectArea(const EffectArea& o) : Engine::Component(o), timeDestroy(o.timeDestroy) {}
    /// Applies the effect; the object is tagged "Enemy".
    virtual void Apply(Engine::GameObject* enemy) = 0;

private:
    Engine::Sequence DestroyLater();
    int _affected = 0;
};

/// Stops enemies for 4 seconds.
class FreezeArea : public Engine::ComponentT<FreezeArea, EffectArea> {
public:
    static constexpr float kSeconds = 4;
    float slowEffect = -1;

protected:
    void Apply(Engine::GameObject* enemy) override;
};

/// Slows enemies by `slowEffect` for 6 seconds.
class SlowArea : public Engine::ComponentT<SlowArea, EffectArea> {
public:
    static constexpr float kSeconds = 6;
    float slowEffect = -0.5f;

protected:
    void Apply(Engine::GameObject* enemy) override;
};

/// Poisons enemies: `countEffect` ticks `perEffectTime` apart.
class PoisonArea : public Engine::ComponentT<PoisonArea, EffectArea> {
public:
    int countEffect = 3;
    float perEffectTime = 1;
    float poisonEffectDamage = 0.05f;
    /// Seconds the poison visual stays on an enemy.
    float VisualSeconds() const { return perEffectTime * static_cast<float>(countEffect); }

protected:
    void Apply(Engine::GameObject* enemy) override;
};

}  // namespace Gameplay::Skill::PlayerSkill
