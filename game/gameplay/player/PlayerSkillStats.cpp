/*
 * Finds the table row for a skill type and card level and converts it to the common SkillRow.
 * LoadSkillRow picks the table, RowFrom does the lookup, and MakeSkillRow selects the matching
 * PlayerSkillStats::From overload by the row's type.
 */
#include "game/gameplay/player/PlayerSkillStats.h"

#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/SlowSkillConfig.h"

namespace Gameplay::PlayCore {

namespace {
// Works for a table whose RowForLevel result can be tested and dereferenced; a level without a row
// becomes nullopt.
template <typename Table>
std::optional<SkillRow> RowFrom(const Table& t, int level) {
    auto row = t.RowForLevel(level);
    if (!row) return std::nullopt;
    return MakeSkillRow(*row);
}
}  // namespace

std::optional<SkillRow> LoadSkillRow(PlayerSkillType type, int level) {
    switch (type) {
        case PlayerSkillType::Freeze: return RowFrom(Collection::HeroFreezeSkillCollection::Get(), level);
        case PlayerSkillType::Slow: return RowFrom(Collection::HeroSlowSkillCollection::Get(), level);
        case PlayerSkillType::Poison: return RowFrom(Collection::HeroPoisonSkillCollection::Get(), level);
        case PlayerSkillType::Immortal:
            return RowFrom(Collection::HeroImmortalSkillCollection::Get(), level);
        case PlayerSkillType::Heal: return RowFrom(Collection::HeroHealSkillCollection::Get(), level);
        // Normal ends here, as does a type without a case above.
        default: return std::nullopt;
    }
}

}  // namespace Gameplay::PlayCore
