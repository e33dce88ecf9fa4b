/*
 * Parses table text chosen by resource path and lists the paths that count as tables. Tables()
 * pairs each fixed path with a parser, so one list serves both the lookup in ParseTableText and
 * the listing in TablePaths. Tank tables share a path prefix instead of a fixed path, so both
 * methods handle them apart from that list.
 */
#include "game/core/ResourcesLoadController.h"

#include <functional>
#include <utility>

namespace Manager {

namespace {
using Parser = std::function<size_t(std::string_view, const std::string&)>;

// Wraps ParseText for one collection type. Only the record count leaves the lambda, which lets
// tables of different types share the Parser signature.
template <class C>
std::pair<const char*, Parser> Table(const char* path) {
    return {path, [](std::string_view text, const std::string& name) {
                return Collection::Catalogue::ParseText<C>(text, name).data.size();
            }};
}

const std::vector<std::pair<const char*, Parser>>& Tables() {
    using P = Utils::ResourcePathUtils;
    using namespace Collection;
    // Built on the first call and kept, so the returned reference stays valid. A fixed path must
    // be listed here to be found by ParseTableText.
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

std::optional<size_t> ResourcesLoadController::ParseTableText(const std::string& path, std::string_view text) {
    const std::string tankData = Utils::ResourcePathUtils::TankData;
    // Compares just the prefix, so any id after it matches; a path shorter than the prefix does
    // not.
    if (path.compare(0, tankData.size(), tankData) == 0)
        return Collection::Catalogue::ParseText<Collection::HeroDataCollection>(text, path).data.size();
    for (const auto& [name, parse] : Tables())
        if (path == name) return parse(text, path);
    // Differs from a result of 0, which means a known table without records.
    return std::nullopt;
}

std::vector<std::string> ResourcesLoadController::TablePaths() {
    std::vector<std::string> out;
    for (const auto& table : Tables()) out.emplace_back(table.first);
    // One entry with id 0 stands for the whole tank family.
    out.push_back(std::string(Utils::ResourcePathUtils::TankData) + "0");
    return out;
}

}  // namespace Manager
