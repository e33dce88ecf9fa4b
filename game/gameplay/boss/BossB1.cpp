/*
 * Times hand swings with a countdown run in the physics step: a swing goes on animation track 0
 * while the move animation is kept going on track 1. The swing's "shoot" event then fires from the
 * bone of the hand being played and restarts the countdown, so the next swing is timed from the
 * shot.
 */
#include "game/gameplay/boss/BossB1.h"

#include "engine/core/Time.h"

namespace Gameplay::PlayCore {

void BossB1::Start() {
    _skeleton = animationKey;
    _eventData = _skeleton ? _skeleton->FindEvent("shoot") : nullptr;
    _currentTime = StatsConfig.atkSpeed;
}

void BossB1::FixedUpdate() {
    if (!_skeleton) return;
    auto cur = _skeleton->GetCurrent(0);
    const bool casting = cur && cur->animationName == kSkillAnimation;
    // During a skill the countdown keeps running below zero, so a swing that is due starts once
    // the skill has left track 0.
    if (_currentTime <= 0 && !casting && !IsDying()) {
        // Flipped before use: from 0 the first swing gets 1, the right hand.
        _posCount = 1 - _posCount;
        _skeleton->SetAnimation(0, _posCount == 1 ? rightHand : leftHand, false);
        _currentTime = StatsConfig.atkSpeed;
    }
    // Keep the move animation playing on track 1.
    auto body = _skeleton->GetCurrent(1);
    if (!body || body->animationName != move || body->IsComplete()) _skeleton->SetAnimation(1, move, false);
    _currentTime -= Engine::Time::deltaTime();
}

void BossB1::OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e) {
    RangeBoss::OnSkeletonEvent(entry, e);
    const bool isShoot = _eventData ? &e == _eventData : e.name == "shoot";
    if (!isShoot || !_skeleton || IsDying()) return;
    auto cur = _skeleton->GetCurrent(0);
    if (!cur) return;
    if (cur->animationName == leftHand) {
        _leftSpawn = SpawnPoint(kLeftBone);
        FireShot(_leftSpawn);
    } else if (cur->animationName == rightHand) {
        _rightSpawn = SpawnPoint(kRightBone);
        FireShot(_rightSpawn);
    } else {
        return;
    }
    _currentTime = StatsConfig.atkSpeed;
}

void BossB1::OnAnimationComplete(Engine::TrackEntry& entry) {
    RangeBoss::OnAnimationComplete(entry);
    if (entry.trackIndex == 0 && entry.animationName == "attack" && _skeleton && !IsDying())
        _skeleton->SetAnimation(0, kIdleAnimation, false);
}

}  // namespace Gameplay::PlayCore
