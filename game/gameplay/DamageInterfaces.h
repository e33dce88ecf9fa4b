#pragma once

#include <cstddef>

namespace Gameplay::PlayCore {

/// Status visuals a creep or boss holds without its lists growing: copies make
/// room for them when made. Each of the three kinds (4-6 s) can be held twice
/// (an area entered again, or cast again, before the last one went home), and
/// a piled-up creep can touch two areas of a kind: 8.
inline constexpr std::size_t kStatusVisualRoom = 8;

/// Takes hit points off a target.
class IHurt {
public:
    virtual ~IHurt() = default;
    virtual void EarnDamage(float damage) = 0;
};

/// Slows a target for `time` seconds: speed × (1 + slowEffect); -1 stops it.
class ISlow {
public:
    virtual ~ISlow() = default;
    virtual void SlowDetect(float time, float slowEffect) = 0;
};

/// Poisons a target: `countEffect` ticks, `perEffectTime` seconds apart, each
/// removing `poisonEffectDamage` × the target's reference health.
class IPoison {
public:
    virtual ~IPoison() = default;
    virtual void PoisonEffect(int countEffect, float perEffectTime, float poisonEffectDamage) = 0;
};

}  // namespace Gameplay::PlayCore
