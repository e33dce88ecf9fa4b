#pragma once
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "game/common/Types.h"

namespace Manager {
class StageManager;
class UIManager;
class MainCamera;
class BoardLine;
class EventManager;
class ObjectPoolManager;
}  // namespace Manager
namespace VFX {
class VFXInit;
class VfxController;
}  // namespace VFX

namespace Game::Scenes {

/// What a battle scene's builder made, handed to the scene parts of other areas.
struct InGameScene {
    /// The campaign ("InGame") or a raid ("Dungeon").
    Manager::GameType gameType = Manager::GameType::Campaign;
    Engine::World* world = nullptr;
    Engine::Camera* camera = nullptr;
    Manager::MainCamera* mainCamera = nullptr;
    Manager::BoardLine* boardLine = nullptr;
    Manager::EventManager* eventManager = nullptr;
    Manager::ObjectPoolManager* objectPool = nullptr;
    VFX::VfxController* vfxController = nullptr;
    VFX::VFXInit* vfxInit = nullptr;
    Manager::StageManager* stageManager = nullptr;
    Manager::UIManager* uiManager = nullptr;
    Engine::GameObject* spawnTankPosition = nullptr;
};

/// A piece of the battle scenes owned by another area (HUD, results screens,
/// boss health bar, sound controller, path layouts), built into both the
/// campaign and the raid scene (`gameType` tells which). Parts run in the order
/// they were added, after the battle-flow objects exist and before anything
/// wakes: services wake first (negative ExecutionOrder), the stage runner
/// last, so the tank it creates finds every part awake.
using InGamePart = std::function<void(InGameScene&)>;
/// Adds (or replaces, by name) a part of every battle scene build.
void AddInGamePart(const std::string& name, InGamePart part);
void RemoveInGamePart(const std::string& name);
/// Runs every part on a built battle scene.
void RunInGameParts(InGameScene& scene);

/// The part both battle scenes share: analytics, play-time counter, event hub,
/// object pool, game flag, status visuals, explosions, camera, walls and the
/// tank anchor (stageManager and uiManager stay null).
InGameScene BuildBattleField(Engine::World& world);
/// Builds the campaign battle scene into the current world.
InGameScene BuildInGame(Engine::World& world);
/// Registers the "InGame" scene and the battle flow's template builders.
void RegisterInGame(Engine::World& world);

/// Time limit of the campaign battle in seconds (setting "battle.timeLimit" overrides it).
inline constexpr float kInGameTimeLimit = 240;

}  // namespace Game::Scenes
