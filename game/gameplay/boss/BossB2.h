#pragma once
#include <string>

#include "game/gameplay/boss/BossBase.h"

namespace Gameplay::PlayCore {

/// Alternates a right-hand and a left-hand attack, each after the previous
/// animation has finished; between attacks it plays its move animation.
class BossB2 : public Engine::ComponentT<BossB2, RangeBoss> {
public:
    static constexpr const char* kLeftBone = "light2";
    static constexpr const char* kRightBone = "light";

    std::string leftHand1 = "left hand 1";
    std::string leftHand2 = "left hand 2";
    std::string rightHand1 = "right hand 1";
    std::string rightHand2 = "right hand 2";
    std::string move = "move";

    BossB2() = default;
    BossB2(const BossB2& o);

    void Start() override;
    void FixedUpdate() override;

protected:
    void OnSkeletonEvent(Engine::TrackEntry& entry, const Engine::EventData& e) override;

private:
    void StartTrack(const std::string& name);
    bool CurrentFinished() const;

    float _currentTime = 0;
    const Engine::EventData* _eventData = nullptr;
    Engine::TrackEntryPtr _currentTrack;
    Engine::Vec2 _leftSpawn, _rightSpawn;
    Engine::SkeletonAnimation* _skeleton = nullptr;
    int _posCount = 0;
    int _entryCount = 0;
};

}  // namespace Gameplay::PlayCore
