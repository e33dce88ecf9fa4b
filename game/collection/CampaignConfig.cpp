/*
 * Reads the campaign maps and checks that their stage ranges follow one another.
 */
#include "game/collection/CampaignConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const CampaignProgressCollection& CampaignProgressCollection::Get() {
    return Catalogue::Get<CampaignProgressCollection>(Utils::ResourcePathUtils::CampaignReward);
}

// Starts at the second record, so empty and single-map tables pass. Equal ends fail too: with 10,
// 20, 20 record 2 is reported, and Catalogue::Parse then returns an empty table.
std::string CampaignProgressCollection::Check() const {
    for (size_t i = 1; i < data.size(); ++i)
        if (data[i].levelEnd <= data[i - 1].levelEnd)
            return "record " + std::to_string(i) + " (map " + std::to_string(data[i].map) + ") ends at stage " +
                   std::to_string(data[i].levelEnd) + ", not after the map before it";
    return {};
}

void from_json(const nlohmann::json& j, CampaignConfig& c) {
    c.map = Fields::Int(j, "map", 0, Fields::kMaxId);
    c.levelEnd = Fields::Int(j, "levelEnd", 1, Fields::kMaxLevel);
    c.mapInfo = Fields::String(j, "mapInfo", "");
}

}  // namespace Collection
