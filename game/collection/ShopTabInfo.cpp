/*
 * Loads the shop table through Catalogue and fills each offer from its JSON row.
 */
#include "game/collection/ShopTabInfo.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const ShopCollection& ShopCollection::Get() {
    return Catalogue::Get<ShopCollection>(Utils::ResourcePathUtils::Shop);
}

void from_json(const nlohmann::json& j, ShopTabInfo& c) {
    using namespace Fields;
    c.id = Int(j, "id", 0, kMaxId);
    // The same number means different things in the two enums: 0 is Ads here but Chest in
    // rewardType. Member names such as "Gold" are read too.
    c.type = As<ShopType>(j, "type");
    c.valuePrice = Float(j, "valuePrice", 0, static_cast<double>(kMaxAmount));
    c.timeReset = Bool(j, "timeReset", false);
    c.rewardType = As<RewardType>(j, "rewardType");
    c.idReward = Int(j, "idReward", 0, kMaxId, 0);
    c.nameReward = String(j, "nameReward", "");
    c.valueReward = Int(j, "valueReward", 0, kMaxAmount);
    c.iconName = String(j, "iconName", "");
}

}  // namespace Collection
