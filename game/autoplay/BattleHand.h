#pragma once
#include <cstdint>
#include <random>

namespace Autoplay {

/// How well the bot's hand plays a battle, from 0 (a beginner) to 1 (sharp):
/// it reads where the lowest enemy is only every so often (reaction), aims a
/// little off (noise), drags at a limited speed, and lifts for a ready skill
/// after a moment. At 1 it reads every frame, aims true, drags at once and
/// lifts the frame the skill is ready; it then draws no random numbers.
class BattleHand {
public:
    struct Setup {
        double skill = 1;
        uint64_t seed = 0;  // of the hand's own random numbers (the game's stay untouched)
    };

    explicit BattleHand(Setup setup);

    /// A new battle: nothing seen yet.
    void Reset();
    /// The finger's x on the screen this frame, given where the target is
    /// (`wantedX`), where the finger is (`fingerX`), the screen's width and
    /// the frame's time.
    float Aim(float wantedX, float fingerX, float width, double dt);
    /// True when the hand lifts for the skill now; `ready` says the skill can be released.
    bool LiftForSkill(bool ready, double dt);

    double skill() const { return _skill; }
    bool sharp() const { return _skill >= 1; }

private:
    double _skill;
    std::mt19937_64 _rng;
    double _sinceLook = 1e9;  // seconds since the hand last read the field
    float _seenX = 0;
    bool _seen = false;
    double _readyFor = 0;     // seconds the skill has been ready
    double _liftAfter = -1;   // seconds of readiness the hand waits for (drawn when it becomes ready)
};

}  // namespace Autoplay
