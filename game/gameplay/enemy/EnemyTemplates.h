#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace Gameplay::PlayCore {

/// Folder of the enemy bullet templates ("normal", "slow", "freeze", "poison", "destroy").
inline constexpr const char* kEnemyBulletFolder = "Prefabs/EnemyBullet/";

/// Registers the template builders "Creep" and "EnemyBullet" and tells the
/// time-limit clean-up which objects are enemy bullets. Called once from Install.
void RegisterEnemyTemplates();

/// A creep template from its JSON (builder "Creep"); nullptr with an error when malformed.
std::unique_ptr<Engine::GameObject> BuildCreepTemplate(const nlohmann::json& doc, const std::string& path);
/// An enemy bullet template from its JSON (builder "EnemyBullet").
std::unique_ptr<Engine::GameObject> BuildEnemyBulletTemplate(const nlohmann::json& doc, const std::string& path);

}  // namespace Gameplay::PlayCore
