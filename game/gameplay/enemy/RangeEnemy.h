#pragma once
#include <memory>
#include <string>

#include "game/gameplay/enemy/Enemy.h"
#include "game/gameplay/enemy/IRangeCreepMovingBase.h"

namespace Gameplay::PlayCore {

/// A flying creep: descends straight down to `_height`, then follows its
/// path; shoots a bullet every `atkSpeed` seconds at the `shoot` event of its
/// attack animation.
class RangeEnemy : public Engine::ComponentT<RangeEnemy, Enemy> {
public:
    RangeEnemy() = default;
    RangeEnemy(const RangeEnemy& o);

    /// Skeleton event inside the attack animation at which the bullet leaves.
    std::string shoot = "shoot";
    std::string idle = "idle";
    std::string attack = "attack";
    /// The bullet this creep fires (an EnemyNormalBullet template).
    Engine::GameObject* bulletTemplate = nullptr;
    /// Child marker where bullets appear.
    Engine::Ref<Engine::GameObject> positionSpawn;

    IRangeCreepMovingBase* path() const { return _rangeCreepMovingBase.get(); }
    bool isFinishFall() const { return _isFinishFall; }
    float height() const { return _height; }
    float attackTimer() const { return _currentTime; }
    const Engine::TrackEntryPtr& currentTrack() const { return _currentTrack; }
    /// Bullets fired in this creep's life so far (all activations).
    long long shots() const { return _shots; }

    /// World y where the descent ends for `rangeAtk` cells on `field`.
    static float DescentHeight(const PlayField& field, float rangeAtk) {
        return field.bottom + field.h * rangeAtk + 1;
    }

    void Update() override;

protected:
    void Setup() override;
    void Activate() override;
    void HandleEvent(Engine::TrackEntry& entry, const Engine::EventData& e) override;

private:
    void StartAnimation(const std::string& name);
    void Fire();

    std::unique_ptr<IRangeCreepMovingBase> _rangeCreepMovingBase;
    Engine::TrackEntryPtr _currentTrack;
    const Engine::EventData* _shootEvent = nullptr;
    bool _isFinishFall = false;
    float _height = 0;
    float _currentTime = 0;
    long long _shots = 0;
};

}  // namespace Gameplay::PlayCore
