/*
 * Loads tank level tables, either the shared one or one per tank, with the same record type and
 * the same checks for both.
 */
#include "game/collection/HeroConfig.h"

#include <string>

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const HeroDataCollection& HeroDataCollection::Get() {
    return Catalogue::Get<HeroDataCollection>(Utils::ResourcePathUtils::HeroData);
}

const HeroDataCollection& HeroDataCollection::ForTank(int id) {
    // The id is appended to the path in decimal, so tank 3 reads the table whose path ends in "3".
    return Catalogue::Get<HeroDataCollection>(Utils::ResourcePathUtils::TankData + std::to_string(id));
}

void from_json(const nlohmann::json& j, HeroConfig& c) {
    using namespace Fields;
    c.level = Int(j, "level", 0, kMaxLevel);
    c.atk = Int(j, "atk", 0, static_cast<long long>(kMaxStat));
    // Zero is refused: 0.01 seconds between shots allows at most 100 shots per second.
    c.atkSpeed = Float(j, "atkSpeed", 0.01, 60);
    c.hp = Float(j, "hp", 0, kMaxStat);
    c.exp = Int(j, "exp", 0, kMaxAmount);
    c.gold = Int(j, "gold", 0, kMaxAmount);
}

}  // namespace Collection
