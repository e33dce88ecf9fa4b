#pragma once
#include "game/common/Types.h"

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

}  // namespace Ui::Battle
