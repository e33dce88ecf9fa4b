/*
 * Runs a boss's attack cycle on animation track 0. FixedUpdate counts down and starts an attack or
 * the move animation; the shot itself leaves later, when the skeleton event arrives, and that
 * event restarts the countdown. Start must run first, since it supplies the skeleton.
 */
#include "game/gameplay/boss/BossSingleShot.h"

#include "engine/core/Time.h"

namespace Gameplay::PlayCore {

// Only the animation names are copied; the skeleton, event and timer stay at their defaults until
// the copy's own Start.
SingleShotBoss::SingleShotBoss(const SingleShotBoss& o) : RangeBoss(o), shoot(o.shoot), move(o.move) {}

void SingleShotBoss::Start() {
    _skeleton = animationKey;
    _eventData = _skeleton ? _skeleton->FindEvent("shoot") : nullptr;
    _currentTime = StatsConfig.atkSpeed;
    StartTrack(move);
}

void SingleShotBoss::StartTrack(const std::string& name) {
    if (!_skeleton) return;
    auto cur = _skeleton->GetCurrent(0);
    if (cur && cur->animationName == name) return;
    _currentTrack = _skeleton->SetAnimation(0, name, false);
}

bool SingleShotBoss::CurrentFinished() const {
    auto cur = _skeleton ? _skeleton->GetCurrent(0) : nullptr;
    return !cur || cur->animationEnd <= cur->trackTime;
}

void SingleShotBoss::FixedUpdate() {
    if (!_skeleton) return;
    const float dt = Engine::Time::deltaTime();
    auto cur = _skeleton->GetCurrent(0);
    // A finished skill still counts as casting, so move plays before the next attack.
    const bool casting = cur && cur->animationName == kSkillAnimation;
    const bool finished = CurrentFinished();
    if (_currentTime <= 0 && !casting && finished && !IsDying()) {
        StartTrack(NextAttack());
        // The return skips the decrement below, so this tick is subtracted here: atkSpeed 2 with
        // dt 0.02 gives 1.98.
        _currentTime = StatsConfig.atkSpeed - dt;
        return;
    }
    if (finished && !IsDying()) StartTrack(move);
    _currentTime -= dt;
}

void SingleShotBoss::OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e) {
    RangeBoss::OnSkeletonEvent(entry, e);
    const bool isShoot = _eventData ? &e == _eventData : e.name == "shoot";
    if (!isShoot || IsDying()) return;
    auto cur = _skeleton ? _skeleton->GetCurrent(0) : nullptr;
    if (FireFor(cur ? cur->animationName : std::string())) _currentTime = StatsConfig.atkSpeed;
}

bool SingleShotBoss::FireFor(const std::string&) {
    _spawnPos = SpawnPoint(SpawnBone());
    FireShot(_spawnPos);
    // True even if no bullet appeared, so the countdown restarts anyway.
    return true;
}

}  // namespace Gameplay::PlayCore
