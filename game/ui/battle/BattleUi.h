#pragma once

namespace Engine {
class World;
}

namespace Ui::Battle {

/// Builds the battle HUD (tank panel, boss bar, waves, time, pause) and the
/// results screens for the running "InGame" scene, and wires them to the
/// battle services. Call from the scene builder after the battle services.
void BuildBattleUi(Engine::World& world);

}  // namespace Ui::Battle
