#pragma once
#include "game/scenes/InGameScene.h"

namespace Gameplay::PlayDungeon {
class DungeonManager;
}

namespace Game::Scenes {

/// Builds the raid scene "Dungeon" into the current world: the battle field,
/// the battle parts (HUD, defeat screen, boss paths, sounds) as a raid, the
/// raid manager and the raid's victory popup.
Gameplay::PlayDungeon::DungeonManager* BuildDungeon(Engine::World& world);
/// Registers the "Dungeon" scene.
void RegisterDungeon(Engine::World& world);

}  // namespace Game::Scenes
