#pragma once
#include <string>

#include "game/gameplay/boss/BossBase.h"

namespace Gameplay::PlayCore {

/// A boss whose attacks are animations with a "shoot" event: it attacks every
/// atkSpeed seconds once its current animation has finished, and plays its
/// move animation in between. By default one attack animation, fired from one bone.
class SingleShotBoss : public RangeBoss {
public:
    std::string shoot = "shoot";
    std::string move = "move";

    SingleShotBoss() = default;
    SingleShotBoss(const SingleShotBoss& o);

    void Start() override;
    void FixedUpdate() override;
    float CurrentTime() const { return _currentTime; }
    /// Bone the shots leave from.
    virtual const char* SpawnBone() const = 0;

protected:
    void OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e) override;
    /// The attack animation to play next.
    virtual const std::string& NextAttack() { return shoot; }
    /// Fires the shot of a "shoot" event during `animation`; false when that
    /// animation carries no shot.
    virtual bool FireFor(const std::string& animation);

    Engine::SkeletonAnimation* _skeleton = nullptr;

private:
    void StartTrack(const std::string& name);
    bool CurrentFinished() const;

    float _currentTime = 0;
    const Engine::EventData* _eventData = nullptr;
    Engine::TrackEntryPtr _currentTrack;
    Engine::Vec2 _spawnPos;
};

class BossB3 : public Engine::ComponentT<BossB3, SingleShotBoss> {
public:
    const char* SpawnBone() const override { return "dia bay"; }
};
class BossB4 : public Engine::ComponentT<BossB4, SingleShotBoss> {
public:
    const char* SpawnBone() const override { return "tau"; }
};
class BossB5 : public Engine::ComponentT<BossB5, SingleShotBoss> {
public:
    const char* SpawnBone() const override { return "tau"; }
};
class BossB6 : public Engine::ComponentT<BossB6, SingleShotBoss> {
public:
    const char* SpawnBone() const override { return "sung"; }
};

}  // namespace Gameplay::PlayCore
