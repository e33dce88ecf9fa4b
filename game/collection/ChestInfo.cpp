/*
 * Loads the chest table through the catalogue, finds chest kinds by type or id, and checks each
 * record as it is read. Lookups scan in table order and return copies.
 */
#include "game/collection/ChestInfo.h"

#include "engine/io/Log.h"
#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const ChestCollection& ChestCollection::Get() {
    return Catalogue::Get<ChestCollection>(Utils::ResourcePathUtils::Chest);
}

// Unlike the lookup by id, a miss is silent here.
std::optional<ChestInfo> ChestCollection::GetChestDataByType(ChestType type) const {
    for (const auto& r : data)
        if (r.chestType == type) return r;
    return std::nullopt;
}

std::optional<ChestInfo> ChestCollection::GetChestDataById(int id) const {
    for (const auto& r : data)
        if (r.id == id) return r;
    Engine::Log::Error(Engine::Log::Str("Chest table has no chest with id ", id));
    return std::nullopt;
}

// A FieldError thrown here makes Catalogue::Parse reject the whole table, not just this record.
// Only chestInfo may be missing.
void from_json(const nlohmann::json& j, ChestInfo& c) {
    using namespace Fields;
    c.id = Int(j, "id", 0, kMaxId);
    c.idName = String(j, "idName");
    c.chestName = String(j, "chestName");
    c.chestType = As<ChestType>(j, "chestType");
    c.minGold = Int(j, "minGold", 0, kMaxAmount);
    c.maxGold = Int(j, "maxGold", 0, kMaxAmount);
    c.minCardNumber = Int(j, "minCardNumber", 0, kMaxAmount);
    c.maxCardNumber = Int(j, "maxCardNumber", 0, kMaxAmount);
    c.timeCountDown = Float(j, "timeCountDown", 0, kMaxSeconds);
    c.chestInfo = String(j, "chestInfo", "");
    // Checked once both bounds are read; equal bounds pass, so 100 and 100 is accepted while 101
    // and 100 throws.
    if (c.minGold > c.maxGold) throw FieldError("minGold is above maxGold");
    if (c.minCardNumber > c.maxCardNumber) throw FieldError("minCardNumber is above maxCardNumber");
}

}  // namespace Collection
