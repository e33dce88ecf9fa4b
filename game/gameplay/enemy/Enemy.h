#pragma once
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "game/collection/CreepConfig.h"
#include "game/gameplay/DamageInterfaces.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Gameplay::PlayCore {

class CreepHpBar;

/// What every creep shares: its record, health and attack scaled by the
/// stage, damage, slow and poison, death with its kill report, and the return
/// to the object pool once the death animation has played.
///
/// Creation runs in Awake (the pool's copies wake when first taken),
/// activation in OnEnable, deactivation in OnDisable.
class Enemy : public Engine::ComponentT<Enemy>, public IHurt, public ISlow, public IPoison {
public:
    /// Physics layers of creeps: ranged creeps touch neither each other nor melee creeps.
    static constexpr int kMeleeLayer = 8;
    static constexpr int kRangeLayer = 9;
    static constexpr float kArrivalSeconds = 0.5f;
    /// A creep whose health bar (as wide as its body) is at least this wide looks large:
    /// its kill bursts bigger and shakes the picture.
    static constexpr float kLargeWidth = 1.1f;

    Enemy() = default;
    Enemy(const Enemy& o);

    Engine::Rigidbody2D* Rb = nullptr;
    Engine::Collider2D* BoxCollider = nullptr;
    float CurrentAtk = 0;
    Collection::CreepConfig CreepConfig;
    float currentSpeed = 0;
    /// Name of the skeleton event that ends the death animation.
    std::string die = "dead";
    Engine::SkeletonAnimation* Animation = nullptr;
    /// Status visuals attached to the creep (returned to the visual pool on death).
    std::vector<Engine::GameObject*> effects;
    Engine::Ref<CreepHpBar> hpView;

    // Damage interfaces.
    void EarnDamage(float damage) override;
    void SlowDetect(float time, float slowEffect) override;
    void PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) override;

    // Read access (HUD, tests).
    const std::string& creepName() const { return _creepName; }
    bool canBeDamage() const { return _canBeDamage; }
    float currentHp() const { return _currentHp; }
    float baseHp() const { return _baseHp; }
    bool hasRecord() const { return _hasRecord; }
    bool isDying() const { return !_canBeDamage; }
    bool IsLarge() const;

    /// Moves the creep (its body when it has one) to a world point.
    void MoveTo(Engine::Vec2 p);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned() override;

protected:
    /// Creation set-up (once per object).
    virtual void Setup();
    virtual Engine::Sequence SlowDetecting(float time, float slowEffect);
    /// Activation set-up (every time the object is taken from the pool).
    virtual void Activate();
    virtual void HandleEvent(Engine::TrackEntry& entry, const Engine::EventData& e);
    void Die();
    Engine::Sequence PoisonEffecting(int countEffect, float perEffectTime, float poisonEffectDamage);
    Engine::Sequence Arrival();

private:
    std::string _creepName;
    bool _canBeDamage = true;
    float _currentHp = 0;
    const Engine::EventData* _eventData = nullptr;
    float _baseHp = 0;
    bool _hasRecord = false;
    bool _setupDone = false;
};

}  // namespace Gameplay::PlayCore
