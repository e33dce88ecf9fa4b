// Fuzz target: the template builders (the one named in "builder") and the
// sprite atlas loader, over the game's own assets for what a template refers to.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/VectorSprite.h"
#include "game/vfx/ExplosionSetting.h"
#include "game/battle/TargetDummy.h"
#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"

namespace {
bool Install() {
    Engine::Log::SetStderr(false);
    Engine::Resources::SetRoots({TANKFALL_ASSETS_DIR});
    Gameplay::PlayCore::InstallPlayerTemplates();
    Gameplay::PlayCore::RegisterEnemyTemplates();
    Gameplay::PlayCore::InstallBosses();
    VFX::ExplosionSetting::RegisterBuilder();
    Manager::TargetDummy::RegisterBuilder();
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = Install();
    (void)installed;
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    Engine::Resources::BuildTemplate(doc, "Prefabs/Fuzz/t", "fuzz.json");
    if (doc.is_object() && doc.contains("sprites")) {
        Engine::SpriteRegistry::LoadAtlasJson(doc, "fuzz.json");
        Engine::SpriteRegistry::Clear();
    }
    return 0;
}
