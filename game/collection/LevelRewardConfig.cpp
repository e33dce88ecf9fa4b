/*
 * Loads the milestone table and checks each record's stage, text and chest type.
 */
#include "game/collection/LevelRewardConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const LevelRewardCollection& LevelRewardCollection::Get() {
    return Catalogue::Get<LevelRewardCollection>(Utils::ResourcePathUtils::LevelReward);
}

void from_json(const nlohmann::json& j, LevelRewardConfig& c) {
    // Starts at 1, so a milestone at stage 0 is refused; the field has no fallback.
    c.levelReach = Fields::Int(j, "levelReach", 1, Fields::kMaxLevel);
    c.rewardName = Fields::String(j, "rewardName", "");
    c.rewardType = Fields::As<ChestType>(j, "rewardType");
}

}  // namespace Collection
