#pragma once
#include <string>

#include "game/gameplay/boss/BossSingleShot.h"

namespace Gameplay::PlayCore {

/// Alternates a right-hand and a left-hand attack, each after the previous
/// animation has finished; between attacks it plays its move animation.
class BossB2 : public Engine::ComponentT<BossB2, SingleShotBoss> {
public:
    static constexpr const char* kLeftBone = "light2";
    static constexpr const char* kRightBone = "light";
    std::string leftHand1 = "left hand 1";
    std::string leftHand2 = "left hand 2";
    std::string rightHand1 = "right hand 1";
    std::string rightHand2 = "right hand 2";

    const char* SpawnBone() const override { return kRightBone; }

protected:
    const std::string& NextAttack() override;
    bool FireFor(const std::string& animation) override;

private:
    Engine::Vec2 _leftSpawn, _rightSpawn;
    int _posCount = 0;
    int _entryCount = 0;
};

}  // namespace Gameplay::PlayCore
