/*
 * Loads the check-in calendar through Catalogue and turns each JSON record into a DailyReward; a
 * bad field throws a FieldError, while Check() judges the table as a whole.
 */
#include "game/collection/DailyReward.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const DailyCheckinCollection& DailyCheckinCollection::Get() {
    return Catalogue::Get<DailyCheckinCollection>(Utils::ResourcePathUtils::DailyReward);
}

std::string DailyCheckinCollection::Check() const {
    // Problems are returned as text, not thrown; an empty string means at least 7 records are
    // present.
    if (data.size() < 7) return "the calendar needs 7 days, found " + std::to_string(data.size());
    return {};
}

void from_json(const nlohmann::json& j, DailyReward& c) {
    using namespace Fields;
    c.day = Int(j, "day", 0, 1000, 0);
    c.rewardName = String(j, "rewardName", "");
    c.rewardType = As<RewardType>(j, "rewardType");
    c.idReward = Int(j, "idReward", 0, kMaxId, 0);
    c.value = Int(j, "value", 0, kMaxAmount);
}

}  // namespace Collection
