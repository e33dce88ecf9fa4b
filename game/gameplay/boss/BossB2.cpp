/*
 * Supplies the next hand animation and fires from the bone that belongs to that hand.
 */
#include "game/gameplay/boss/BossB2.h"

namespace Gameplay::PlayCore {

const std::string& BossB2::NextAttack() {
    const std::string& name =
        _posCount == 1 ? (_entryCount == 0 ? leftHand1 : leftHand2) : (_entryCount == 0 ? rightHand1 : rightHand2);
    // Both flags flip together, so successive calls give rightHand1, leftHand2, rightHand1 and so
    // on.
    _posCount = 1 - _posCount;
    _entryCount = 1 - _entryCount;
    return name;
}

bool BossB2::FireFor(const std::string& n) {
    if (n == leftHand1 || n == leftHand2) {
        _leftSpawn = SpawnPoint(kLeftBone);
        FireShot(_leftSpawn);
        return true;
    }
    if (n == rightHand1 || n == rightHand2) {
        _rightSpawn = SpawnPoint(kRightBone);
        FireShot(_rightSpawn);
        return true;
    }
    return false;
}

}  // namespace Gameplay::PlayCore
