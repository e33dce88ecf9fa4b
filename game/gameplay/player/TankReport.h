#pragma once
// What the tank writes into the run report (the summary line of a headless run).

namespace Gameplay::PlayCore::TankReport {

/// "tankX": where the tank stands, to two decimals.
void Position(float x);
/// "tankBullets": bullets fired so far.
void Bullets(long long fired);
/// "tankSkills": skills released so far.
void Skills(long long released);

}  // namespace Gameplay::PlayCore::TankReport
