/*
 * Passes the tank's position and two running counts on to the run report, each under its own key.
 */
#include "game/gameplay/player/TankReport.h"

#include <cmath>

#include "engine/settings/Settings.h"

namespace Gameplay::PlayCore::TankReport {

// 12.3456 rounds to 1235 hundredths and is reported as 12.35.
void Position(float x) { Engine::RunReport::SetNumber("tankX", std::round(x * 100) / 100); }
void Bullets(long long fired) { Engine::RunReport::SetNumber("tankBullets", static_cast<double>(fired)); }
void Skills(long long released) { Engine::RunReport::SetNumber("tankSkills", static_cast<double>(released)); }

}  // namespace Gameplay::PlayCore::TankReport
