/*
 * Loads the table that maps skill card ids to skill types.
 */
#include "game/collection/SkillIdentify.h"

#include "game/collection/Catalogue.h"
#include "game/collection/Fields.h"
#include "game/common/ResourcePathUtils.h"

namespace Collection {

const TankSkillCollection& TankSkillCollection::Get() {
    return Catalogue::Get<TankSkillCollection>(Utils::ResourcePathUtils::TankSkill);
}

void from_json(const nlohmann::json& j, SkillIdentify& c) {
    c.id = Fields::Int(j, "id", 0, Fields::kMaxId);
    // The enum's reader takes 0..5 or the member name, so 2 and "Slow" are equal.
    c.skillType = Fields::As<PlayerSkillType>(j, "skillType");
}

}  // namespace Collection
