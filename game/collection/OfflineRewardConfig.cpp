/*
 * Loads the offline income table and reads hourly rates and caps, all required and none negative.
 */
#include "game/collection/OfflineRewardConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const OfflineRewardCollection& OfflineRewardCollection::Get() {
    return Catalogue::Get<OfflineRewardCollection>(Utils::ResourcePathUtils::OfflineReward);
}

void from_json(const nlohmann::json& j, OfflineRewardConfig& c) {
    using namespace Fields;
    // Converted once because Float takes its bounds as double. Rates and caps share this ceiling,
    // and fractions are kept, such as 0.5 cards per hour.
    const double most = static_cast<double>(kMaxAmount);
    c.level = Int(j, "level", 0, kMaxLevel);
    c.goldPerHour = Float(j, "goldPerHour", 0, most);
    c.expPerHour = Float(j, "expPerHour", 0, most);
    c.cardPerHour = Float(j, "cardPerHour", 0, most);
    c.maxGold = Float(j, "maxGold", 0, most);
    c.maxExp = Float(j, "maxExp", 0, most);
    c.maxCard = Float(j, "maxCard", 0, most);
}

}  // namespace Collection
