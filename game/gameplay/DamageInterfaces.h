#pragma once

#include <cstddef>

namespace Gameplay::PlayCore {

/// Status visuals (freeze, slow, poison, one more overlapping) a creep or boss
/// holds without its lists growing: copies make room for them when made.
inline constexpr std::size_t kStatusVisualRoom = 4;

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
