#include "game/gameplay/player/PlayerServices.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Gameplay::PlayCore::PlayerServices {

namespace {
template <typename T>
T LoadCollection(const std::string& path) {
    T out;
    auto doc = Engine::Resources::LoadJson(path);
    if (!doc) return out;
    try {
        from_json(*doc, out);
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::Log::Str("table ", path, " is malformed: ", e.what()));
        out = T{};
    }
    return out;
}
}  // namespace

std::vector<std::optional<EquippedCard>> EquippedSkills() {
    return {EquippedCard{1, 1}, EquippedCard{5, 1}, EquippedCard{3, 1}};
}
TankLevel CurrentTank() { return {}; }

Collection::ManaConfig ManaRules() {
    auto c = LoadCollection<Collection::StaticManaValueCollection>("Collection/static_mana_collection");
    return c.data.empty() ? Collection::ManaConfig{} : c.data.front();
}
Collection::HeroDataCollection TankLevels(int tankId) {
    return LoadCollection<Collection::HeroDataCollection>("Collection/TankData/" + std::to_string(tankId));
}
Collection::TankSkillCollection SkillIdentities() {
    return LoadCollection<Collection::TankSkillCollection>("Collection/skill_identify_collection");
}

bool GameIsRunning() { return true; }
void StopGame() {}
void FinishGameAsDefeat() {}
void ReportSkillUse(Collection::PlayerSkillType) {}
void PlayExplosionAt(Engine::Vec2) {}
void SizeToCells(Engine::GameObject*, float, float) {}

}  // namespace Gameplay::PlayCore::PlayerServices
