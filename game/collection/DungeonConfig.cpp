/*
 * Loads the raid table through the catalogue, looks raids up by id, splits them by unlock level,
 * and checks each record as it is read. Results are copies, so callers may change them without
 * touching the cached table.
 */
#include "game/collection/DungeonConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const DungeonCollection& DungeonCollection::Get() {
    return Catalogue::Get<DungeonCollection>(Utils::ResourcePathUtils::Dungeon);
}

std::optional<DungeonConfig> DungeonCollection::GetDungeonById(int id) const {
    for (const auto& r : data)
        if (r.id == id) return r;
    return std::nullopt;
}

// Together with GetDungeonClosed this puts each raid in exactly one list: at level 10, a raid
// unlocking at 10 is opened and one unlocking at 11 is closed.
std::vector<DungeonConfig> DungeonCollection::GetDungeonOpened(int level) const {
    std::vector<DungeonConfig> out;
    for (const auto& r : data)
        if (r.levelUnlock <= level) out.push_back(r);
    return out;
}

std::vector<DungeonConfig> DungeonCollection::GetDungeonClosed(int level) const {
    std::vector<DungeonConfig> out;
    for (const auto& r : data)
        if (r.levelUnlock > level) out.push_back(r);
    return out;
}

void from_json(const nlohmann::json& j, DungeonConfig& c) {
    using namespace Fields;
    constexpr long long kMaxRaids = 1000;
    c.id = Int(j, "id", 0, kMaxId);
    c.nameID = String(j, "nameID", "");
    c.levelUnlock = Int(j, "levelUnlock", 0, kMaxLevel);
    c.bossID = String(j, "bossID");
    c.turnAttackPerDay = Int(j, "turnAttackPerDay", 0, kMaxRaids);
    c.resetTime = Int(j, "resetTime", 0, 23, 0);
    c.rewardID = Int(j, "rewardID", 0, kMaxId);
    c.rewardValue = Int(j, "rewardValue", 0, kMaxAmount, 0);
    c.extraTurn = Int(j, "extraTurn", 0, kMaxRaids);
    c.extraPayGem = Int(j, "extraPayGem", 0, kMaxAmount, 0);
    c.extraDayAds = Int(j, "extraDayAds", 0, kMaxRaids, 0);
    c.openTime = Int(j, "openTime", 0, 23);
    c.endTime = Int(j, "endTime", 0, 23);
    c.description = String(j, "description", "");
    c.dungeonName = String(j, "dungeonName", "");
    // The lower bound keeps the health multiplier above zero, while the attack multiplier may be
    // 0.
    c.bossHpRatio = Float(j, "bossHpRatio", 0.01, kMaxRatio, 1.0f);
    c.bossAtkRatio = Float(j, "bossAtkRatio", 0, kMaxRatio, 1.0f);
    // The window cannot cross midnight: 22 to 2 throws, while 9 to 12 covers the hours 9, 10 and
    // 11.
    if (c.openTime >= c.endTime) throw FieldError("openTime must be before endTime (the raid would never open)");
}

}  // namespace Collection
