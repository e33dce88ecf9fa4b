#include "game/gameplay/player/PlayerSkillStats.h"

#include "game/core/ResourcesLoadController.h"

namespace Gameplay::PlayCore {

namespace {
template <typename Table>
std::optional<SkillRow> RowFrom(const Table& t, int level) {
    auto row = t.RowForLevel(level);
    if (!row) return std::nullopt;
    return MakeSkillRow(*row);
}
}  // namespace

std::optional<SkillRow> LoadSkillRow(PlayerSkillType type, int level) {
    using Manager::ResourcesLoadController;
    switch (type) {
        case PlayerSkillType::Freeze: return RowFrom(ResourcesLoadController::GetHeroFreezeSkillCollection(), level);
        case PlayerSkillType::Slow: return RowFrom(ResourcesLoadController::GetHeroSlowSkillCollection(), level);
        case PlayerSkillType::Poison: return RowFrom(ResourcesLoadController::GetHeroPoisonSkillCollection(), level);
        case PlayerSkillType::Immortal:
            return RowFrom(ResourcesLoadController::GetHeroImmortalSkillCollection(), level);
        case PlayerSkillType::Heal: return RowFrom(ResourcesLoadController::GetHeroHealSkillCollection(), level);
        default: return std::nullopt;
    }
}

}  // namespace Gameplay::PlayCore
