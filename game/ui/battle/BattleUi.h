#pragma once
#include "game/common/Types.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine {
class World;
struct Options;
}

namespace Ui::Battle {

/// Builds the battle HUD (tank panel, boss bar, waves, time, pause) and the
/// results screens for the running battle scene, and wires them to the
/// battle services. Call from the scene builder; a raid passes Dungeon (no
/// campaign victory screen).
void BuildBattleUi(Engine::World& world, GameType gameType = GameType::Campaign);

/// Process-wide set-up of the battle screens and their services (Game::Install).
void Install(Engine::World& world, const Engine::Options& options);

/// The results screens' controls a driver taps (a raid's reward screen shares Claim).
namespace Controls {
inline const Widgets::ControlId Claim{"results.claim"};
inline const Widgets::ControlId ReviveByAdvert{"results.reviveAds"};
inline const Widgets::ControlId Continue{"results.continue"};
}  // namespace Controls

}  // namespace Ui::Battle
