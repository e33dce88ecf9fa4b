/*
 * Maps each table's resource path to a function that parses text as that table and returns how
 * many records it holds. The list behind Tables() serves both public calls, so a table added there
 * can be parsed and is listed at once. Per-tank tables stay outside the list because their paths
 * end in an id; both calls handle them separately.
 */
#include "game/collection/TableList.h"

#include <functional>
#include <utility>

#include "game/collection/BossConfig.h"
#include "game/collection/CampaignConfig.h"
#include "game/collection/ChestCircleConfig.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/CreepConfig.h"
#include "game/collection/DailyReward.h"
#include "game/collection/DungeonConfig.h"
#include "game/collection/EnemySkillConfig.h"
#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/LevelConfig.h"
#include "game/collection/LevelRewardConfig.h"
#include "game/collection/ManaConfig.h"
#include "game/collection/OfflineRewardConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/ShopTabInfo.h"
#include "game/collection/SkillIdentify.h"
#include "game/collection/SkillUpgradeInfo.h"
#include "game/collection/SlowSkillConfig.h"
#include "game/collection/TankAssetInfo.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

namespace {
using Parser = std::function<size_t(std::string_view, const std::string&)>;

// Pairs a path with a parser fixed to collection type C, which must have a data member with
// size(). The pointer is kept, not the characters, so path must outlive the list; the string
// constants passed below do.
template <class C>
std::pair<const char*, Parser> Table(const char* path) {
    return {path, [](std::string_view text, const std::string& name) {
                return Collection::Catalogue::ParseText<C>(text, name).data.size();
            }};
}

const std::vector<std::pair<const char*, Parser>>& Tables() {
    using P = Utils::ResourcePathUtils;
    using namespace Collection;
    // Built on the first call and then shared by later ones, so callers may keep the reference.
    static const std::vector<std::pair<const char*, Parser>> tables = {
        Table<CreepEnemyCollection>(P::MeleeEnemy),
        Table<HeroDataCollection>(P::HeroData),
        Table<BossDataCollection>(P::BossData),
        Table<EnemySkillCollection>(P::EnemySkill),
        Table<HeroFreezeSkillCollection>(P::HeroFreezeSkill),
        Table<HeroPoisonSkillCollection>(P::HeroPoisonSkill),
        Table<HeroImmortalSkillCollection>(P::HeroImmortalSkill),
        Table<HeroHealSkillCollection>(P::HeroHealSkill),
        Table<HeroSlowSkillCollection>(P::HeroSlowSkill),
        Table<LevelDesignCollection>(P::LevelDesign),
        Table<StaticManaValueCollection>(P::StaticMana),
        Table<TankSkillCollection>(P::TankSkill),
        Table<SkillUpgradeCollection>(P::SkillUpgrade),
        Table<ChestCollection>(P::Chest),
        Table<ChestCircleCollection>(P::ChestCircle),
        Table<ShopCollection>(P::Shop),
        Table<DungeonCollection>(P::Dungeon),
        Table<LevelRewardCollection>(P::LevelReward),
        Table<DailyCheckinCollection>(P::DailyReward),
        Table<CampaignProgressCollection>(P::CampaignReward),
        Table<TankAssetCollection>(P::TankAsset),
        Table<SkillCostCollection>(P::SkillCost),
        Table<OfflineRewardCollection>(P::OfflineReward),
    };
    return tables;
}
}  // namespace

std::optional<size_t> TableList::ParseTableText(const std::string& path, std::string_view text) {
    const std::string tankData = Utils::ResourcePathUtils::TankData;
    // Tested first and as a prefix: "Collection/TankData/7" and the bare folder both match, and
    // the id itself is not checked. A path shorter than the prefix compares unequal and falls
    // through to the list.
    if (path.compare(0, tankData.size(), tankData) == 0)
        return Collection::Catalogue::ParseText<Collection::HeroDataCollection>(text, path).data.size();
    for (const auto& [name, parse] : Tables())
        if (path == name) return parse(text, path);
    // Distinct from 0, which means a known table with no records.
    return std::nullopt;
}

std::vector<std::string> TableList::TablePaths() {
    std::vector<std::string> out;
    for (const auto& table : Tables()) out.emplace_back(table.first);
    // One path, "Collection/TankData/0", stands for all tank tables. The std::string is needed
    // because two character pointers cannot be added.
    out.push_back(std::string(Utils::ResourcePathUtils::TankData) + "0");
    return out;
}

}  // namespace Collection
