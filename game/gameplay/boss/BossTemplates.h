#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Gameplay::PlayCore {

/// Builds a boss template from its asset (builder "Boss"):
///   {"builder": "Boss", "class": "BossB1" (or MeleeBoss, RangeBoss, BossB2..BossB6),
///    "bossId": "BossB1", "skeleton": "BossB1", "bullet": "Prefabs/EnemyBullet/normal",
///    "speed": 1.5, "collider": {"size": [w, h], "offset": [x, y], "solid": false},
///    "spawnBullet": [x, y], "animations": {"leftHand": "...", "move": "...", ...}}
/// nullptr with one error naming the template and the field when malformed.
std::unique_ptr<Engine::GameObject> BuildBossTemplate(const nlohmann::json& doc, const std::string& path);

/// The scene's path layouts (one per pattern P1..P7) fitted to the camera's
/// view, under one object holding the PathBaseContainer.
Engine::GameObject* BuildBossPathLayouts(Engine::World& world, const Engine::Camera* camera);

/// Registers the boss template builder and adds the path layouts to every
/// "InGame" build.
void InstallBosses();

}  // namespace Gameplay::PlayCore
