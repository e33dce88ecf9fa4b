#include "game/gameplay/player/PlayerSkillStats.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Gameplay::PlayCore {

namespace {
template <typename Table>
std::optional<SkillRow> RowFrom(const char* path, int level) {
    auto doc = Engine::Resources::LoadJson(path);
    if (!doc) return std::nullopt;
    Table t;
    try {
        from_json(*doc, t);
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::Log::Str("table ", path, " is malformed: ", e.what()));
        return std::nullopt;
    }
    auto row = t.RowForLevel(level);
    if (!row) return std::nullopt;
    return MakeSkillRow(*row);
}
}  // namespace

std::optional<SkillRow> LoadSkillRow(PlayerSkillType type, int level) {
    switch (type) {
        case PlayerSkillType::Freeze:
            return RowFrom<Collection::HeroFreezeSkillCollection>("Collection/hero_freeze_skill_collection", level);
        case PlayerSkillType::Slow:
            return RowFrom<Collection::HeroSlowSkillCollection>("Collection/hero_slow_skill_collection", level);
        case PlayerSkillType::Poison:
            return RowFrom<Collection::HeroPoisonSkillCollection>("Collection/hero_poison_skill_collection", level);
        case PlayerSkillType::Immortal:
            return RowFrom<Collection::HeroImmortalSkillCollection>("Collection/hero_immortal_skill_collection", level);
        case PlayerSkillType::Heal:
            return RowFrom<Collection::HeroHealSkillCollection>("Collection/hero_heal_skill_collection", level);
        default:
            return std::nullopt;
    }
}

}  // namespace Gameplay::PlayCore
