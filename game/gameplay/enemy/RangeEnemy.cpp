/*
 * Runs a flying creep that comes straight down to a set height, then follows a path and shoots on
 * a timer. Setup builds the path, Activate resets the state for each new life, and Update moves
 * the creep and picks the clip. The shot itself waits for the skeleton event in the attack clip,
 * which reaches Fire through HandleEvent.
 */
#include "game/gameplay/enemy/RangeEnemy.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/enemy/EnemyBullet.h"
#include "game/gameplay/enemy/EnemySfx.h"
#include "game/gameplay/enemy/RangePaths.h"

namespace Gameplay::PlayCore {

// Path objects hold progress, so each copy clones its own. The fall flag, timer, track, event and
// shot count are left at their defaults.
RangeEnemy::RangeEnemy(const RangeEnemy& o)
    : ComponentT<RangeEnemy, Enemy>(o),
      shoot(o.shoot),
      idle(o.idle),
      attack(o.attack),
      bulletTemplate(o.bulletTemplate),
      positionSpawn(o.positionSpawn),
      _rangeCreepMovingBase(o._rangeCreepMovingBase ? o._rangeCreepMovingBase->Clone() : nullptr),
      _height(o._height) {}

void RangeEnemy::Setup() {
    Enemy::Setup();
    if (Animation) _shootEvent = Animation->FindEvent(shoot);
    PlayField field = PlayField::FromMainCamera();
    // P0 yields no path, and the creep then hovers where its descent ended.
    _rangeCreepMovingBase = MakeCreepPath(CreepConfig.idPath, field);
    if (_rangeCreepMovingBase) _rangeCreepMovingBase->SetPath(CreepConfig.rangeAtk);
    _height = DescentHeight(field, CreepConfig.rangeAtk);
    _currentTime = CreepConfig.atkSpeed;
    StartAnimation(idle);
}

void RangeEnemy::Activate() {
    gameObject()->layer = kRangeLayer;
    Enemy::Activate();
    _currentTime = CreepConfig.atkSpeed;
    if (Rb) {
        Rb->SetGravityScale(0);
        Rb->SetVelocity({0, 0});
    }
    _isFinishFall = false;
    // The shared activation restarted "idle"; follow that entry, not one from a previous life.
    if (Animation) _currentTrack = Animation->GetCurrent(0);
}

void RangeEnemy::StartAnimation(const std::string& name) {
    if (!Animation) return;
    if (_currentTrack && _currentTrack->animationName == name) return;
    // Played without looping, so Update can see the attack clip end and go back to idle.
    if (auto entry = Animation->SetAnimation(0, name, false)) _currentTrack = entry;
}

void RangeEnemy::Update() {
    const float dt = Engine::Time::deltaTime();
    if (Rb && !isDying()) Rb->SetVelocity({0, 0});  // only the path moves it
    if (_isFinishFall) {
        if (_rangeCreepMovingBase) _rangeCreepMovingBase->Move(*this);
    } else {
        Engine::Vec2 p = transform().position();
        Engine::Vec2 next = MoveTowards(p, {p.x, _height}, currentSpeed * dt);
        if (next.x != p.x || next.y != p.y) MoveTo(next);
        if (std::fabs(next.y - _height) < 0.01f) _isFinishFall = true;
    }

    // The timer also runs during the descent, so an attack can start before the path does.
    _currentTime -= dt;
    const Engine::TrackEntry* current = Animation ? Animation->CurrentEntry(0) : nullptr;
    if (current && current->animationName == "die") return;
    // Attack is tested first, so it wins when a clip ends in the same frame. The timer restarts
    // from the full atkSpeed and drops any overshoot.
    if (_currentTime <= 0 && _currentTrack) {
        StartAnimation(attack);
        _currentTime = CreepConfig.atkSpeed;
    } else if (_currentTrack && _currentTrack->animationEnd <= _currentTrack->trackTime) {
        StartAnimation(idle);
    }
}

void RangeEnemy::HandleEvent(Engine::TrackEntry& entry, const Engine::EventData& e) {
    Enemy::HandleEvent(entry, e);
    if (&e == _shootEvent && gameObject()->activeInHierarchy()) Fire();
}

void RangeEnemy::Fire() {
    auto* pool = Manager::ObjectPoolManager::Instance();
    if (!pool || !bulletTemplate) return;
    EnemySfx::EnemyShot();
    Engine::Vec2 at = positionSpawn ? positionSpawn->transform().position() : transform().position();
    Engine::GameObject* bullet = pool->GetObjectFromPool(bulletTemplate, at);
    if (!bullet) return;
    // Written at each shot, because the bullet may come from the pool and CurrentAtk may have
    // changed since.
    if (auto* b = bullet->GetComponent<EnemyBullet>()) b->damage = CurrentAtk;
    ++_shots;
}

}  // namespace Gameplay::PlayCore
