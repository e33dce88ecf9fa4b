#pragma once
// Shared by the files of UserDataBase: the live document and its lookups.
#include <optional>
#include <vector>

#include "game/userdata/DataBase.h"

namespace UserData::detail {

/// The live save document, loaded on first use.
DataBase& Doc();

template <class T>
T* FindById(std::vector<T>& list, int id) {
    for (auto& item : list)
        if (item.Id == id) return &item;
    return nullptr;
}

inline SkillConfig* FindSkill(std::vector<SkillConfig>& list, int id) {
    for (auto& s : list)
        if (s.ID == id) return &s;
    return nullptr;
}

/// The first equipped slot holding skill `id`.
inline std::optional<SkillConfig>* FindSlot(SkillSlots& slots, int id) {
    for (auto& slot : slots)
        if (slot && slot->ID == id) return &slot;
    return nullptr;
}

}  // namespace UserData::detail
