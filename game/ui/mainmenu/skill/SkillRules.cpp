/*
 * Answers what a skill card shows and whether it can be upgraded, by joining the catalogue, the
 * upgrade tables and the stored player data. A skill id is first turned into its type, and that
 * type selects the table column, the figures and the name. Nothing is cached here, so each call
 * sees the current save. PlayerSkillType::Normal stands for "not a card" throughout.
 */
#include "game/ui/mainmenu/skill/SkillRules.h"

#include "game/collection/FreezeSkillConfig.h"
#include "game/collection/HealSkillConfig.h"
#include "game/collection/ImmortalSkillConfig.h"
#include "game/collection/PoisonSkillConfig.h"
#include "game/collection/SkillIdentify.h"
#include "game/collection/SlowSkillConfig.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Skill {
using Collection::PlayerSkillType;
using UserData::UserDataBase;

namespace {
std::string Percent(float v) { return TankMenu::FormatStat(v) + "%"; }

/// The figures every skill shares.
template <class Row>
InfoSkillString Common(const Row& r, int level) {
    // A template because each skill has its own row type; any row with these field names will do.
    // The damage and effect texts stay empty for the caller to fill.
    InfoSkillString s;
    s.level = level;
    s.skill = r.skillName;
    s.mana = "MANA: " + std::to_string(r.mana);
    s.skillCooldown = "COOLDOWN: " + TankMenu::FormatStat(r.timeCooldown) + "s";
    s.skillDescription = r.descriptions;
    return s;
}
}  // namespace

PlayerSkillType SkillTypeOf(int id) {
    auto s = Collection::TankSkillCollection::Get().GetSkillIdentifyWidthID(id);
    return s ? s->skillType : PlayerSkillType::Normal;
}

std::string SkillIcon(int id) { return "battle_skill_" + std::to_string(id); }

std::optional<int> TableEntry(const Collection::SkillUpgradeRows& table, int level, int id) {
    // The type is checked before the row is looked up, so an unknown id yields none at any level.
    const PlayerSkillType type = SkillTypeOf(id);
    if (type == PlayerSkillType::Normal) return std::nullopt;
    auto row = table.Row(level);
    if (!row) return std::nullopt;
    return row->Column(type);
}

std::optional<int> CardsNeeded(int id, int level) {
    return TableEntry(Collection::SkillUpgradeCollection::Get(), level, id);
}

std::optional<int> UpgradePrice(int id, int level) {
    return TableEntry(Collection::SkillCostCollection::Get(), level, id);
}

SkillDetail OwnedDetail(const UserData::SkillConfig& skill, bool equipped) {
    // Past the card table the skill has nothing left to reach: it shows as the maximum.
    return {.id = skill.ID, .equipped = equipped, .unlock = true, .icon = SkillIcon(skill.ID),
            .count = skill.CurrentCard, .maxCount = CardsNeeded(skill.ID, skill.Level).value_or(-1),
            .level = skill.Level};
}

// An id in neither list gives none, which CanUpgrade reads as not upgradable.
std::optional<int> StoredLevel(int id) {
    if (const auto* s = UserDataBase::GetSkillEquipById(id)) return s->Level;
    if (const auto* s = UserDataBase::GetSkillCollectById(id)) return s->Level;
    return std::nullopt;
}

bool CanUpgrade(const SkillDetail& d, int coins) {
    // Exactly enough cards passes: 5 of 5 goes on, 4 of 5 stops here.
    if (!d.unlock || d.maxCount < 0 || d.count < d.maxCount) return false;
    // The level comes from the save, not from the detail, so an outdated card cannot be priced at
    // its old level.
    const auto level = StoredLevel(d.id);
    if (!level) return false;
    const int rows = static_cast<int>(Collection::SkillUpgradeCollection::Get().data.size());
    // With ten rows, level 9 may still go up and level 10 may not.
    if (*level >= rows) return false;
    const auto price = UpgradePrice(d.id, *level);
    // A price of 0 is allowed and a negative one is refused. With a price of 500, having exactly
    // 500 coins is enough.
    return price && *price >= 0 && coins >= *price;
}

bool AnySkillCanUpgrade() {
    const int coins = UserDataBase::GetCoin();
    // Equipped places can be empty, so each is tested before it is read; the collected list holds
    // plain records. The search ends at the first skill that qualifies.
    for (const auto& slot : UserDataBase::GetSkillEquip())
        if (slot && CanUpgrade(OwnedDetail(*slot, true), coins)) return true;
    for (const auto& s : UserDataBase::GetSkillData().SkillCollected)
        if (CanUpgrade(OwnedDetail(s, false), coins)) return true;
    return false;
}

InfoSkillString SkillFigures(int id, int level) {
    // If the table has no such level, this is what comes back: the level alone, with every text
    // empty.
    InfoSkillString s;
    s.level = level;
    switch (SkillTypeOf(id)) {
        case PlayerSkillType::Freeze:
            if (auto r = Collection::HeroFreezeSkillCollection::Get().GetSkillByLevel(level)) {
                // Common replaces the whole struct, so the texts special to the skill must be set
                // after it. The same order holds in every case below.
                s = Common(*r, level);
                // Ratings are fractions: 1.5 is passed on as 150.
                s.damage = "ATK DMG: " + Percent(r->dmgRating * 100);
                s.effect = "SLOW: 100%";
            }
            break;
        case PlayerSkillType::Slow:
            if (auto r = Collection::HeroSlowSkillCollection::Get().GetSkillByLevel(level)) {
                s = Common(*r, level);
                s.damage = "ATK DMG: " + Percent(r->dmgRating * 100);
                // The slow is stored as a negative fraction, so -0.3 times -100 shows as 30. The
                // poison damage below is turned round the same way.
                s.effect = "SLOW: " + Percent(r->effectSlow * -100);
            }
            break;
        case PlayerSkillType::Poison:
            if (auto r = Collection::HeroPoisonSkillCollection::Get().GetSkillByLevel(level)) {
                s = Common(*r, level);
                s.damage = "ATK DMG: " + Percent(r->dmgRating * 100);
                s.effect = Percent(r->poisonEffectDmg * -100) + " MAX HP/Second";
            }
            break;
        case PlayerSkillType::Immortal:
            if (auto r = Collection::HeroImmortalSkillCollection::Get().GetSkillByLevel(level)) {
                s = Common(*r, level);
                s.damage = "BLOCKED";
                s.effect = "100% DAMAGE";
            }
            break;
        case PlayerSkillType::Heal:
            if (auto r = Collection::HeroHealSkillCollection::Get().GetSkillByLevel(level)) {
                s = Common(*r, level);
                s.damage = "BE HEALED";
                s.effect = "HEAL: " + Percent(r->effectRating * 100) + " MAX HP";
            }
            break;
        case PlayerSkillType::Normal: break;
    }
    return s;
}

// Returns string literals, so the pointer stays valid and nobody has to free it.
const char* SkillName(int id) {
    switch (SkillTypeOf(id)) {
        case PlayerSkillType::Freeze: return "FREEZE";
        case PlayerSkillType::Slow: return "SLOW";
        case PlayerSkillType::Poison: return "POISON";
        case PlayerSkillType::Immortal: return "IMMORTAL";
        case PlayerSkillType::Heal: return "HEAL";
        case PlayerSkillType::Normal: break;
    }
    return "";
}

}  // namespace Ui::Skill
