/*
 * Loads the campaign stage table and reads its records, filling absent fields with neutral values.
 */
#include "game/collection/LevelConfig.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const LevelDesignCollection& LevelDesignCollection::Get() {
    return Catalogue::Get<LevelDesignCollection>(Utils::ResourcePathUtils::LevelDesign);
}

void from_json(const nlohmann::json& j, LevelConfig& c) {
    using namespace Fields;
    c.level = Int(j, "level", 0, kMaxLevel, 0);
    // An absent ratio reads as 1, which leaves creep numbers unscaled; 0 would wipe them out.
    c.creepHpRatio = Float(j, "creepHpRatio", 0, kMaxRatio, 1.0f);
    c.creepAtkRatio = Float(j, "creepAtkRatio", 0, kMaxRatio, 1.0f);
    c.waveInfo = Strings(j, "waveInfo", kMaxWavesPerStage);
    // Each delay may be at most 3600 seconds, one hour.
    c.timeDuration = Floats(j, "timeDuration", 0, 3600, kMaxWavesPerStage);
    c.exp = Int(j, "exp", 0, kMaxAmount, 0);
}

}  // namespace Collection
