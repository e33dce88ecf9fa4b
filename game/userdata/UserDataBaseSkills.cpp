/*
 * Moves skills between the three lists of the save document: equipped places, collected and
 * locked. Equipping, unequipping and swapping carry the whole record along, so level and cards
 * survive the move. Lookups return pointers into the live document, which later changes to the
 * lists can leave dangling. Moves that cannot be done are logged and leave the document unsaved,
 * while several other operations save even when they found nothing to change.
 */
#include <algorithm>

#include "engine/io/Log.h"
#include "game/userdata/Counters.h"
#include "game/userdata/UserDataBase.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

using detail::Doc;
using detail::FindSkill;
using detail::FindSlot;

SkillData& UserDataBase::GetSkillData() { return Doc().Skill; }
SkillSlots& UserDataBase::GetSkillEquip() { return Doc().Skill.SkillEquipped; }

void UserDataBase::SetSkillData(const SkillData& data) {
    Doc().Skill = data;
    Save();
}

bool UserDataBase::FillEmptySkillPlaces() {
    auto& skill = Doc().Skill;
    if (!skill.SkillCollected.empty()) return false;  // the player can equip those
    // Checking the equipped places is enough, because the collected list is known to be empty
    // here.
    auto owned = [&skill](int id) {
        for (const auto& s : skill.SkillEquipped)
            if (s && s->ID == id) return true;
        return false;
    };
    // The new player's skills first, then the others in id order.
    std::vector<int> candidates;
    // Dereferences each starting slot without a check, so InitSkill must return only filled
    // places.
    for (const auto& s : InitSkill()) candidates.push_back(s->ID);
    for (int id = 1; id <= 5; ++id) candidates.push_back(id);
    bool changed = false;
    for (auto& place : skill.SkillEquipped) {
        if (place) continue;
        // Ownership is checked against the live places, so a skill just placed is not used again.
        // With candidates 1, 2, 3 and places holding 2, empty, empty, the first gap gets 1 and the
        // next gets 3.
        for (int id : candidates) {
            if (owned(id)) continue;
            place = SkillConfig{id, 1, 0};
            changed = true;
            break;
        }
    }
    if (changed) Save();
    return changed;
}

// Overwrites the whole record wherever the id is owned; an id that is in neither list changes and
// saves nothing.
void UserDataBase::SetOneSkill(const SkillConfig& skillConfig) {
    auto& skill = Doc().Skill;
    if (auto* slot = FindSlot(skill.SkillEquipped, skillConfig.ID)) {
        *slot = skillConfig;
        Save();
    }
    if (auto* collected = FindSkill(skill.SkillCollected, skillConfig.ID)) {
        *collected = skillConfig;
        Save();
    }
}

void UserDataBase::AddSkillLock(const SkillConfig& skillConfig) {
    auto& skill = Doc().Skill;
    // A skill id lives in one list only: an owned or already locked skill is not added again.
    const bool known = FindSlot(skill.SkillEquipped, skillConfig.ID) ||
                       FindSkill(skill.SkillCollected, skillConfig.ID) || FindSkill(skill.SkillLock, skillConfig.ID);
    if (!known) skill.SkillLock.push_back(skillConfig);
    Save();
}

// For a skill already owned, equipped or collected, the cards are added to its count and its level
// stays. Otherwise it leaves the locked list and joins the collected one at level 1 with these
// cards: an owned skill with 5 cards given 3 more holds 8.
void UserDataBase::UnlockSkill(int id, int currentCard) {
    auto& skill = Doc().Skill;
    SkillConfig* owned = nullptr;
    // The first star reaches the optional, the second the record inside it; FindSlot returns
    // filled slots only, so this is valid.
    if (auto* slot = FindSlot(skill.SkillEquipped, id)) owned = &**slot;
    else owned = FindSkill(skill.SkillCollected, id);
    if (owned) {
        owned->CurrentCard = AddClamped(owned->CurrentCard, currentCard, "Skill cards");
    } else {
        std::erase_if(skill.SkillLock, [id](const SkillConfig& s) { return s.ID == id; });
        skill.SkillCollected.push_back({id, 1, currentCard});
    }
    Save();
}

// The caller says which list to search; a skill in the other list is not found and stays as it is.
void UserDataBase::LevelUpSkillById(int id, bool equipped, int numCard) {
    auto& skill = Doc().Skill;
    SkillConfig* record = nullptr;
    if (equipped) {
        if (auto* slot = FindSlot(skill.SkillEquipped, id)) record = &**slot;
    } else {
        record = FindSkill(skill.SkillCollected, id);
    }
    if (record) {
        record->Level = AddClamped(record->Level, 1, "Skill level");
        // Replaces the card count instead of adding to it, so the caller passes what is left after
        // the upgrade.
        record->CurrentCard = numCard;
    }
    Save();
}

SkillConfig* UserDataBase::GetSkillEquipById(int id) {
    auto* slot = FindSlot(Doc().Skill.SkillEquipped, id);
    return slot ? &**slot : nullptr;
}

SkillConfig* UserDataBase::GetSkillCollectById(int id) { return FindSkill(Doc().Skill.SkillCollected, id); }

void UserDataBase::SetEquipToCollectSkillById(int id) {
    auto& skill = Doc().Skill;
    if (auto* slot = FindSlot(skill.SkillEquipped, id)) {
        // The record must be copied out before the reset, which destroys it. The place stays in
        // the array as an empty one.
        skill.SkillCollected.push_back(**slot);
        slot->reset();
    }
    Save();
}

void UserDataBase::SetCollectToEquipSkillById(int id) {
    auto& skill = Doc().Skill;
    auto it = std::find_if(skill.SkillCollected.begin(), skill.SkillCollected.end(),
                           [id](const SkillConfig& s) { return s.ID == id; });
    // Takes the first empty place; an equipped skill is never pushed out here.
    auto slot = std::find_if(skill.SkillEquipped.begin(), skill.SkillEquipped.end(),
                             [](const std::optional<SkillConfig>& s) { return !s.has_value(); });
    if (it == skill.SkillCollected.end() || slot == skill.SkillEquipped.end()) {
        Engine::Log::Warning(Engine::Log::Str("Cannot equip skill ", id, ": ",
                                              it == skill.SkillCollected.end() ? "not collected" : "no free slot"));
        return;
    }
    *slot = *it;
    // Erased only after the copy, since erasing invalidates the iterator.
    skill.SkillCollected.erase(it);
    Save();
}

void UserDataBase::SwapCollectAndEquip(int idEquip, int idCollect) {
    auto& skill = Doc().Skill;
    auto it = std::find_if(skill.SkillCollected.begin(), skill.SkillCollected.end(),
                           [idCollect](const SkillConfig& s) { return s.ID == idCollect; });
    auto* slot = FindSlot(skill.SkillEquipped, idEquip);
    if (it == skill.SkillCollected.end() || !slot) {
        Engine::Log::Warning(Engine::Log::Str("Cannot swap skills ", idEquip, " and ", idCollect));
        return;
    }
    // Saved first because the next line overwrites the place. The new skill takes exactly that
    // place, while the old one goes to the end of the collected list.
    const SkillConfig unequipped = **slot;
    *slot = *it;
    // Must come before the push_back, which may reallocate the list and leave the iterator
    // dangling.
    skill.SkillCollected.erase(it);
    skill.SkillCollected.push_back(unequipped);
    Save();
}

}  // namespace UserData
