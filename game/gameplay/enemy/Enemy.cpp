/*
 * Carries a creep from activation through damage to death and back to the pool. Awake finds
 * components and the record once, and it has to come before OnEnable, which derives health, attack
 * and speed from that record on each activation. Direct hits and poison ticks both go through
 * EarnDamage, which calls Die at zero health; the skeleton's death event then reaches HandleEvent,
 * which gives the object back. _canBeDamage is shared by all these steps: false means dying, and
 * OnDisable sets it to true again.
 */
#include "game/gameplay/enemy/Enemy.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/collection/CreepConfig.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/vfx/VfxController.h"
#include "game/vfx/VfxImpact.h"
#include "game/gameplay/enemy/CreepHpBar.h"

namespace Gameplay::PlayCore {

namespace {
// Erases each "(Clone)" in the name, so "Bat(Clone)(Clone)" becomes "Bat" and a copy finds the
// same record as its template.
std::string StripClone(std::string name) {
    static const std::string kClone = "(Clone)";
    for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
    return name;
}
// The creep table, read once per loaded scene (spawns from the pool would
// otherwise parse it again each time).
const Collection::CreepEnemyCollection& CreepTable() {
    // Keyed by world serial and scene handle: a change in either reloads the table. The reload
    // overwrites the object that earlier references point to, so callers should copy what they
    // keep, as Setup does.
    static struct {
        uint64_t world = 0;
        int scene = 0;
        Collection::CreepEnemyCollection table;
    } cache;
    auto& w = Engine::World::Get();
    if (cache.world != w.Serial() || cache.scene != w.ActiveSceneHandle()) {
        cache.table = Collection::CreepEnemyCollection::Get();
        cache.world = w.Serial();
        cache.scene = w.ActiveSceneHandle();
    }
    return cache.table;
}
}  // namespace

// Component pointers, effects, _eventData and _setupDone are left out and keep their defaults. The
// copy's own Awake therefore runs Setup and binds to its own components instead of the source's.
Enemy::Enemy(const Enemy& o)
    : ComponentT<Enemy>(o),
      IHurt(o),
      ISlow(o),
      IPoison(o),
      CurrentAtk(o.CurrentAtk),
      CreepConfig(o.CreepConfig),
      currentSpeed(o.currentSpeed),
      die(o.die),
      hpView(o.hpView),
      _creepName(o._creepName),
      _currentHp(o._currentHp),
      _baseHp(o._baseHp),
      _hasRecord(o._hasRecord) {}

void Enemy::OnCloned() {
    effects.reserve(kStatusVisualRoom);
    gameObject()->ReserveChildren(gameObject()->children().size() + kStatusVisualRoom);
}

void Enemy::Awake() {
    if (_setupDone) return;
    _setupDone = true;
    Setup();
}

void Enemy::OnEnable() { Activate(); }

void Enemy::OnDisable() {
    // The creep may be disabled before Arrival has finished, so the collider is made solid again
    // here.
    if (BoxCollider) BoxCollider->SetTrigger(false);
    _canBeDamage = true;
}

void Enemy::Setup() {
    Animation = GetComponent<Engine::SkeletonAnimation>();
    Rb = GetComponent<Engine::Rigidbody2D>();
    BoxCollider = GetComponent<Engine::Collider2D>();

    _creepName = StripClone(gameObject()->name);
    auto record = CreepTable().GetCreepById(_creepName);
    _hasRecord = record.has_value();
    if (record)
        CreepConfig = *record;
    else
        Engine::Log::Error("Creep '" + _creepName + "' has no record in the creep table; it will die on arrival");

    if (Animation) {
        Animation->EnsureLoaded();
        Animation->SetAnimation(0, "idle", true);
        _eventData = Animation->FindEvent(die);
        Animation->onEvent.Subscribe(this, [this](Engine::TrackEntry& entry, const Engine::EventData& e) {
            HandleEvent(entry, e);
        });
    }
    _canBeDamage = true;

    auto& physics = Engine::PhysicsSystem::Of(Engine::World::Get());
    physics.IgnoreLayerCollision(kRangeLayer, kRangeLayer);
    physics.IgnoreLayerCollision(kMeleeLayer, kRangeLayer);
}

void Enemy::Activate() {
    if (Animation) Animation->SetAnimation(0, "idle", true);
    // Computed from the record each time, so stage scaling does not build up over reuses: baseHp
    // 100 at ratio 1.5 gives 150 on every activation.
    _currentHp = _baseHp = CreepConfig.baseHp * Manager::StageManager::GetStageHpRatio();
    CurrentAtk = CreepConfig.baseAtk * Manager::StageManager::GetStageAtkRatio();
    currentSpeed = CreepConfig.movingSpeed;
    if (hpView) {
        hpView->SetValue(1);
        hpView->Hide();
    }
    // A pooled creep starts at rest, whatever it was doing when it went back.
    if (Rb) Rb->SetVelocity({0, 0});
    StartSequence(Arrival());
    // Set before the record check, because Die changes the tag to "DieEnemy" and stops the
    // sequences; doing either afterwards would undo that.
    gameObject()->tag = "Enemy";
    // A creep without a record cannot fight; it counts as killed so the stage stays winnable.
    if (!_hasRecord) Die();
}

// The collider is a trigger for the arrival time, so the creep passes through things instead of
// bouncing off them.
Engine::Sequence Enemy::Arrival() {
    if (BoxCollider) BoxCollider->SetTrigger(true);
    co_await Engine::Seconds(kArrivalSeconds);
    if (BoxCollider) BoxCollider->SetTrigger(false);
}

void Enemy::MoveTo(Engine::Vec2 p) {
    // The transform takes the path's point; the body sweeps after it in the next step.
    if (Rb)
        Rb->MovePosition(p);
    else
        transform().SetPosition(p);
}

void Enemy::EarnDamage(float damage) {
    if (!_canBeDamage) return;
    _currentHp -= damage;
    if (hpView) {
        hpView->Show();
        // Health may drop below zero here; SetValue clamps it. With base 150, a hit of 60 leaves
        // 90 and shows 0.6.
        hpView->SetValue(_baseHp > 0 ? _currentHp / _baseHp : 0);
    }
    const VFX::HitSize size = IsLarge() ? VFX::HitSize::Large : VFX::HitSize::Small;
    VFX::ImpactController::Hit(gameObject(), damage, size);
    if (_currentHp <= 0) {
        Die();
        VFX::ImpactController::Killed(gameObject(), size);
    }
}

// hpView's width is that of the fill, which the template builder makes 0.04 narrower than the bar:
// a bar of 1.2 gives 1.16 and counts as large, one of 1.1 gives 1.06 and does not. Without a bar
// the creep is small.
bool Enemy::IsLarge() const { return hpView && hpView->width >= kLargeWidth; }

void Enemy::Die() {
    // Ends running slows and poison first; a slow that finished later would put the walking speed
    // back on a dead creep.
    StopAllSequences();
    // Cleared before the kill is reported, so damage dealt by a listener is ignored and cannot
    // kill the creep twice.
    _canBeDamage = false;
    if (auto* hub = Manager::EventManager::Instance(); hub && !hub->EnemyBeKilled.Empty())
        hub->OnEnemyBeKilled(CreepConfig.exp);
    if (Animation) Animation->SetAnimation(0, "die", false);
    CurrentAtk = 0;
    currentSpeed = 0;
    if (Rb) {
        Rb->SetVelocity({0, 0});
        Rb->SetGravityScale(0);
    }
    gameObject()->tag = "DieEnemy";
    if (hpView) hpView->Hide();  // an empty bar over a dying creep says nothing
    VFX::VfxController::ReturnHeldBy(gameObject(), effects);
}

void Enemy::HandleEvent(Engine::TrackEntry&, const Engine::EventData& e) {
    // Compared by address with the event found in Setup, so other events of the skeleton are
    // ignored.
    if (&e != _eventData) return;
    if (auto* pool = Manager::ObjectPoolManager::Instance())
        pool->ReturnObjectToPool(gameObject());
    else
        gameObject()->SetActive(false);
}

void Enemy::SlowDetect(float time, float slowEffect) {
    // Dropped while inactive, and while dying (a dead creep must not move again).
    if (!gameObject()->activeInHierarchy() || !_canBeDamage) return;
    StartSequence(SlowDetecting(time, slowEffect));
}

Engine::Sequence Enemy::SlowDetecting(float time, float slowEffect) {
    // slowEffect is added, so a slow is negative: speed 2 with -0.3 gives 1.4, and -1 stops the
    // creep.
    currentSpeed = CreepConfig.movingSpeed + CreepConfig.movingSpeed * slowEffect;
    co_await Engine::Seconds(time);
    currentSpeed = CreepConfig.movingSpeed;
}

void Enemy::PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) {
    if (!gameObject()->activeInHierarchy() || !_canBeDamage) return;
    StartSequence(PoisonEffecting(countEffect, perEffectTime, poisonEffectDamage));
}

Engine::Sequence Enemy::PoisonEffecting(int countEffect, float perEffectTime, float poisonEffectDamage) {
    // Taken from the record's health, not the stage-scaled one: baseHp 100 at 0.05 costs 5 per
    // tick even when the creep started with 150.
    const float tick = CreepConfig.baseHp * poisonEffectDamage;
    for (int i = 0; i < countEffect; ++i) {
        // Damage comes before the wait, so three ticks one second apart land at 0, 1 and 2
        // seconds.
        EarnDamage(tick);
        co_await Engine::Seconds(perEffectTime);
    }
}

}  // namespace Gameplay::PlayCore
