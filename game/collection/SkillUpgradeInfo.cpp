/*
 * Picks one skill's number from a level row and loads the card table and the coin table. Both
 * tables use the same row type and reader, so a new skill needs a field, a case in Column and a
 * read below.
 */
#include "game/collection/SkillUpgradeInfo.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

int SkillUpgradeInfo::Column(PlayerSkillType type) const {
    switch (type) {
        case PlayerSkillType::Freeze: return freeze;
        case PlayerSkillType::Slow: return slow;
        case PlayerSkillType::Poison: return poison;
        case PlayerSkillType::Immortal: return immortal;
        case PlayerSkillType::Heal: return heal;
        // Normal and values outside the enum end here. -1 is also a maximum-level mark, so a
        // caller that tests for a negative number sees both alike.
        default: return -1;
    }
}

const SkillUpgradeCollection& SkillUpgradeCollection::Get() {
    return Catalogue::Get<SkillUpgradeCollection>(Utils::ResourcePathUtils::SkillUpgrade);
}

const SkillCostCollection& SkillCostCollection::Get() {
    return Catalogue::Get<SkillCostCollection>(Utils::ResourcePathUtils::SkillCost);
}

// Both tables share the row; a negative number is the maximum-level mark.
void from_json(const nlohmann::json& j, SkillUpgradeInfo& c) {
    using namespace Fields;
    c.poison = Int(j, "poison", -kMaxAmount, kMaxAmount);
    c.slow = Int(j, "slow", -kMaxAmount, kMaxAmount);
    c.freeze = Int(j, "freeze", -kMaxAmount, kMaxAmount);
    c.immortal = Int(j, "immortal", -kMaxAmount, kMaxAmount);
    c.heal = Int(j, "heal", -kMaxAmount, kMaxAmount);
}

}  // namespace Collection
