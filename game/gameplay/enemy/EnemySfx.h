#pragma once

namespace Gameplay::PlayCore::EnemySfx {

/// The player-hit sound (a creep or an enemy bullet touched the tank).
void PlayerHit();
/// The enemy-shot sound (a ranged creep fired).
void EnemyShot();

/// Sounds requested so far (logs and tests; counted even in silent runs).
long long PlayerHitCount();
long long EnemyShotCount();

}  // namespace Gameplay::PlayCore::EnemySfx
