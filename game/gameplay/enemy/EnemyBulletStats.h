#pragma once

namespace Gameplay::PlayCore {

/// Effect numbers of a boss skill bullet.
struct EnemyBulletStats {
    /// Slow fraction (slow/freeze), per-tick health fraction (poison) or damage multiplier (destroy).
    float effectRating = 0;
    /// Slow duration, or seconds between poison ticks.
    float duration = 0;
    /// Number of poison ticks.
    int timeEffect = 0;
};

}  // namespace Gameplay::PlayCore
