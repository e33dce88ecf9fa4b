#include "game/gameplay/enemy/EnemyTemplates.h"

#include "engine/core/Resources.h"

namespace Gameplay::PlayCore {

void RegisterEnemyTemplates() {}

std::unique_ptr<Engine::GameObject> BuildCreepTemplate(const nlohmann::json&, const std::string&) { return nullptr; }
std::unique_ptr<Engine::GameObject> BuildEnemyBulletTemplate(const nlohmann::json&, const std::string&) {
    return nullptr;
}

}  // namespace Gameplay::PlayCore
