/*
 * Loads the tank identity table through Catalogue and reads each tank's row.
 */
#include "game/collection/TankAssetInfo.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const TankAssetCollection& TankAssetCollection::Get() {
    return Catalogue::Get<TankAssetCollection>(Utils::ResourcePathUtils::TankAsset);
}

void from_json(const nlohmann::json& j, TankAssetInfo& c) {
    using namespace Fields;
    // 0 is a valid id. The same id follows "Collection/TankData/" in the path of the tank's level
    // table.
    c.id = Int(j, "id", 0, kMaxId);
    c.tankName = String(j, "tankName");
    c.levelUnlock = Int(j, "levelUnlock", 0, kMaxLevel);
    c.description = String(j, "description", "");
}

}  // namespace Collection
