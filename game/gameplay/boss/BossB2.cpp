#include "game/gameplay/boss/BossB2.h"

#include "engine/core/Time.h"

namespace Gameplay::PlayCore {

BossB2::BossB2(const BossB2& o)
    : Engine::ComponentT<BossB2, RangeBoss>(o),
      leftHand1(o.leftHand1),
      leftHand2(o.leftHand2),
      rightHand1(o.rightHand1),
      rightHand2(o.rightHand2),
      move(o.move) {}

void BossB2::Start() {
    _skeleton = animationKey;
    _eventData = _skeleton ? _skeleton->FindEvent("shoot") : nullptr;
    _currentTime = StatsConfig.atkSpeed;
    StartTrack(move);
}

void BossB2::StartTrack(const std::string& name) {
    if (!_skeleton) return;
    auto cur = _skeleton->GetCurrent(0);
    if (cur && cur->animationName == name) return;
    _currentTrack = _skeleton->SetAnimation(0, name, false);
}

bool BossB2::CurrentFinished() const {
    // The track's entry: a skill cast replaces the one this class started.
    auto cur = _skeleton ? _skeleton->GetCurrent(0) : nullptr;
    return !cur || cur->animationEnd <= cur->trackTime;
}

void BossB2::FixedUpdate() {
    if (!_skeleton) return;
    const float dt = Engine::Time::deltaTime();
    auto cur = _skeleton->GetCurrent(0);
    const bool casting = cur && cur->animationName == kSkillAnimation;
    const bool finished = CurrentFinished();
    if (_currentTime <= 0 && !casting && finished && !IsDying()) {
        const std::string& name =
            _posCount == 1 ? (_entryCount == 0 ? leftHand1 : leftHand2) : (_entryCount == 0 ? rightHand1 : rightHand2);
        _posCount = 1 - _posCount;
        _entryCount = 1 - _entryCount;
        StartTrack(name);
        _currentTime = StatsConfig.atkSpeed - dt;
        return;
    }
    if (finished && !IsDying()) StartTrack(move);
    _currentTime -= dt;
}

void BossB2::OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e) {
    RangeBoss::OnSkeletonEvent(entry, e);
    const bool isShoot = _eventData ? &e == _eventData : e.name == "shoot";
    if (!isShoot || !_skeleton || IsDying()) return;
    auto cur = _skeleton->GetCurrent(0);
    if (!cur) return;
    const std::string& n = cur->animationName;
    if (n == leftHand1 || n == leftHand2) {
        _leftSpawn = SpawnPoint(kLeftBone);
        FireShot(_leftSpawn);
    } else if (n == rightHand1 || n == rightHand2) {
        _rightSpawn = SpawnPoint(kRightBone);
        FireShot(_rightSpawn);
    } else {
        return;
    }
    _currentTime = StatsConfig.atkSpeed;
}

}  // namespace Gameplay::PlayCore
