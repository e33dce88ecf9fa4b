/*
 * Reads the victory chest sequence; GetCurrentChest picks entries by their position in the table,
 * so the order of the records decides the sequence, not their `no` fields.
 */
#include "game/collection/ChestCircleConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const ChestCircleCollection& ChestCircleCollection::Get() {
    return Catalogue::Get<ChestCircleCollection>(Utils::ResourcePathUtils::ChestCircle);
}

void from_json(const nlohmann::json& j, ChestCircleConfig& c) {
    c.no = Fields::Int(j, "no", 0, Fields::kMaxId);
    c.chestName = Fields::String(j, "chestName", "");
    c.chestType = Fields::As<ChestType>(j, "chestType");
}

}  // namespace Collection
