#pragma once
#include <string>

#include "game/gameplay/boss/BossBase.h"

namespace Gameplay::PlayCore {

/// Swings right hand, left hand, ... every atkSpeed seconds, replacing an
/// unfinished swing; each hand's "shoot" fires from its own bone.
class BossB1 : public Engine::ComponentT<BossB1, RangeBoss> {
public:
    static constexpr const char* kLeftBone = "buff-l";
    static constexpr const char* kRightBone = "buff-r";

    std::string leftHand = "left hand";
    std::string rightHand = "right hand";
    std::string move = "move";

    void Start() override;
    void FixedUpdate() override;
    float CurrentTime() const { return _currentTime; }

protected:
    void OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e) override;
    void OnAnimationComplete(Engine::TrackEntry& entry) override;

private:
    float _currentTime = 0;
    const Engine::EventData* _eventData = nullptr;
    Engine::Vec2 _leftSpawn, _rightSpawn;
    Engine::SkeletonAnimation* _skeleton = nullptr;
    int _posCount = 0;
};

}  // namespace Gameplay::PlayCore
