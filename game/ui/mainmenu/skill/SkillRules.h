#pragma once
// The skill card rules shared by the skills tab, its tab notice, the chests
// (new skills) and the bot: what a card shows, when it can be upgraded, and
// the tooltip's figures.
#include <optional>
#include <string>

#include "game/collection/SkillUpgradeInfo.h"
#include "game/common/Types.h"

namespace UserData {
struct SkillConfig;
}

namespace Ui::Skill {

/// What one card shows.
struct SkillDetail {
    int id = 0;
    bool equipped = false;
    bool unlock = false;  // owned
    std::string icon;
    int count = 0;     // cards held
    int maxCount = 0;  // cards the next level needs; -1 at the maximum level
    int level = 0;
};

/// The tooltip's figures for one skill at one level.
struct InfoSkillString {
    int level = 0;
    std::string skill, damage, effect, mana, skillCooldown, skillDescription;
};

/// The catalogue type of skill `id` (Normal when the catalogue has no such id).
Collection::PlayerSkillType SkillTypeOf(int id);
/// The picture of a skill card.
std::string SkillIcon(int id);
/// Row `level`'s entry of `table` for skill `id`, chosen by its catalogue type;
/// none past the table or for the plain shot.
std::optional<int> TableEntry(const Collection::SkillUpgradeRows& table, int level, int id);
/// Cards the step from `level` needs (card table); none past the table.
std::optional<int> CardsNeeded(int id, int level);
/// Coins the step from `level` costs (cost table); none past the table.
std::optional<int> UpgradePrice(int id, int level);

/// The card of an owned skill record.
SkillDetail OwnedDetail(const UserData::SkillConfig& skill, bool equipped);
/// The stored level of owned skill `id` (equipped record first, then owned); none when not owned.
std::optional<int> StoredLevel(int id);
/// An owned card whose cards reach the next level's need (not the maximum),
/// whose stored level is inside the card table and whose price is >= 0 and
/// covered by `coins`.
bool CanUpgrade(const SkillDetail& detail, int coins);
/// Some equipped or owned skill can be upgraded now (the tab's notice).
bool AnySkillCanUpgrade();
/// The skill's figures at `level` (empty texts when its table has no such level).
InfoSkillString SkillFigures(int id, int level);
/// A skill card's name ("FREEZE", ...; "" for an id that is not a card).
const char* SkillName(int id);

}  // namespace Ui::Skill
