#include "game/autoplay/BattleHand.h"

#include <algorithm>
#include <cmath>

namespace Autoplay {

namespace {
// At skill 0; each scales with (1 - skill).
constexpr double LookEvery = 0.5;       // seconds between two reads of the field
constexpr double AimSpread = 0.14;      // standard deviation of the aim, in screen widths
constexpr double DragTime = 0.7;        // seconds to drag across the whole screen
constexpr double SkillWaitMost = 3.0;   // most seconds before lifting for a ready skill
}  // namespace

BattleHand::BattleHand(Setup setup) : _skill(std::clamp(setup.skill, 0.0, 1.0)), _rng(setup.seed) {}

void BattleHand::Reset() {
    _sinceLook = 1e9;
    _seen = false;
    _readyFor = 0;
    _liftAfter = -1;
}

float BattleHand::Aim(float wantedX, float fingerX, float width, double dt) {
    if (sharp()) return wantedX;
    const double lack = 1 - _skill;
    _sinceLook += dt;
    if (!_seen || _sinceLook >= LookEvery * lack) {
        std::normal_distribution<double> off(0, AimSpread * lack * width);
        _seenX = wantedX + static_cast<float>(off(_rng));
        _seen = true;
        _sinceLook = 0;
    }
    // A finger drags at a person's speed.
    const double most = width / (DragTime * lack) * dt;
    const double step = std::clamp(static_cast<double>(_seenX - fingerX), -most, most);
    return fingerX + static_cast<float>(step);
}

bool BattleHand::LiftForSkill(bool ready, double dt) {
    if (sharp()) return ready;
    if (!ready) {
        _readyFor = 0;
        _liftAfter = -1;
        return false;
    }
    if (_liftAfter < 0) {
        std::uniform_real_distribution<double> wait(0, SkillWaitMost * (1 - _skill));
        _liftAfter = wait(_rng);
    }
    _readyFor += dt;
    return _readyFor >= _liftAfter;
}

}  // namespace Autoplay
