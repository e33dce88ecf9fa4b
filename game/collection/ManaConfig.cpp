/*
 * Loads the mana rules through Catalogue and reads their records.
 */
#include "game/collection/ManaConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const StaticManaValueCollection& StaticManaValueCollection::Get() {
    return Catalogue::Get<StaticManaValueCollection>(Utils::ResourcePathUtils::StaticMana);
}

void from_json(const nlohmann::json& j, ManaConfig& c) {
    using namespace Fields;
    // None of the three has a fallback, so an incomplete record throws instead of silently giving
    // 0 mana.
    c.manaPerShot = Int(j, "manaPerShot", 0, kMaxAmount);
    c.manaPerHurt = Int(j, "manaPerHurt", 0, kMaxAmount);
    c.manaMax = Int(j, "manaMax", 0, kMaxAmount);
}

}  // namespace Collection
