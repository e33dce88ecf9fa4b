#pragma once
#include <optional>

#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/common/Types.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/SlowSkillConfig.h"

namespace Gameplay::PlayCore {

using Collection::PlayerSkillType;

/// Effect numbers of one equipped skill slot. The heal rating travels in
/// dmgRating; the slow fraction in effectRating.
struct PlayerSkillStats {
    static constexpr int kEmptyMarker = -99;

    float dmgRating = 0;
    float timeDuration = 0;
    float poisonEffectDmg = 0;
    float timeEffect = 0;
    int countEffect = 0;
    float effectRating = 0;
    int verticalRange = 0;
    int horizonRange = 0;

    bool IsEmpty() const { return countEffect == kEmptyMarker; }

    static PlayerSkillStats Empty() {
        PlayerSkillStats s;
        s.countEffect = kEmptyMarker;
        return s;
    }
    static PlayerSkillStats From(const Collection::FreezeSkillConfig& r) {
        PlayerSkillStats s;
        s.dmgRating = r.dmgRating;
        s.timeDuration = r.timeDuration;
        s.verticalRange = r.verticalRange;
        s.horizonRange = r.horizonRange;
        return s;
    }
    static PlayerSkillStats From(const Collection::SlowSkillConfig& r) {
        PlayerSkillStats s;
        s.dmgRating = r.dmgRating;
        s.timeDuration = r.timeDuration;
        s.effectRating = r.effectSlow;
        s.verticalRange = r.verticalRange;
        s.horizonRange = r.horizonRange;
        return s;
    }
    static PlayerSkillStats From(const Collection::PoisonSkillConfig& r) {
        PlayerSkillStats s;
        s.dmgRating = r.dmgRating;
        s.timeDuration = r.timeDuration;
        s.poisonEffectDmg = r.poisonEffectDmg;
        s.timeEffect = r.timeEffect;
        s.countEffect = r.countEffect;
        s.verticalRange = r.verticalRange;
        s.horizonRange = r.horizonRange;
        return s;
    }
    static PlayerSkillStats From(const Collection::ImmortalSkillConfig& r) {
        PlayerSkillStats s;
        s.timeDuration = r.timeDuration;
        return s;
    }
    static PlayerSkillStats From(const Collection::HealSkillConfig& r) {
        PlayerSkillStats s;
        s.dmgRating = r.effectRating;
        return s;
    }
};

/// One equipped skill slot: cost, cooldown and which skill it holds.
/// A slot with mana 0 is empty.
struct PlayerSkillTime {
    float baseCooldown = 0;
    float currentTime = 0;
    int mana = 0;
    PlayerSkillType playerSkillType = PlayerSkillType::Normal;
    bool isCooldown = false;
    int level = 0;
};

/// What a slot takes from its skill row.
struct SkillRow {
    PlayerSkillStats stats;
    float timeCooldown = 0;
    int mana = 0;
};

template <typename Config>
SkillRow MakeSkillRow(const Config& r) {
    return SkillRow{PlayerSkillStats::From(r), r.timeCooldown, r.mana};
}

/// The row a slot of this type and card level uses, read from the skill
/// tables of the resource store; none for Normal or a missing table.
std::optional<SkillRow> LoadSkillRow(PlayerSkillType type, int level);

}  // namespace Gameplay::PlayCore
