// Fuzz target: every table parser on the same input. A parser may reject a
// table (one logged error, an empty table), never crash.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Log.h"
#include "game/collection/BossConfig.h"
#include "game/collection/CampaignConfig.h"
#include "game/collection/Catalogue.h"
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

namespace {
// The text is parsed once; each table reads the same document.
template <class First, class... C>
void ParseAll(std::string_view text) {
    // The first table takes the raw text, so the text entry point is exercised too, malformed
    // input included. The other tables start from a parsed document.
    Collection::Catalogue::ParseText<First>(text, "fuzz");
    // With exceptions turned off, malformed JSON gives a discarded value instead of throwing.
    auto document = nlohmann::json::parse(text, nullptr, false);
    // Text that is not JSON ends here, having reached only the first table's parser.
    if (document.is_discarded()) return;
    (Collection::Catalogue::Parse<C>(document, "fuzz"), ...);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A function-local static is initialised once, so logging to stderr goes quiet before the
    // first parse and later inputs skip the call.
    static const bool quiet = (Engine::Log::SetStderr(false), true);
    (void)quiet;
    using namespace Collection;
    // Order matters for the first name only: BossDataCollection becomes First and goes through
    // ParseText, the rest through Parse in the order listed. A new table belongs after it, unless
    // its text path is the one to exercise.
    ParseAll<BossDataCollection, CampaignProgressCollection, ChestCircleCollection, ChestCollection,
             CreepEnemyCollection, DailyCheckinCollection, DungeonCollection, EnemySkillCollection,
             HeroFreezeSkillCollection, HeroHealSkillCollection, HeroDataCollection, HeroImmortalSkillCollection,
             LevelDesignCollection, LevelRewardCollection, StaticManaValueCollection, OfflineRewardCollection,
             HeroPoisonSkillCollection, ShopCollection, TankSkillCollection, SkillUpgradeCollection,
             SkillCostCollection, HeroSlowSkillCollection, TankAssetCollection>(
        std::string_view(reinterpret_cast<const char*>(data), size));
    // No parse result is looked at, so an input fails only by crashing or by an exception that
    // escapes.
    return 0;
}
