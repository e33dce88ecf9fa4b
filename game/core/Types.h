#pragma once
// Enumerations shared by every area. GameType, PlayerSkillType and EnemySkillType
// already live beside their first users; they are gathered here so one include
// gives them all.
#include <string>

#include <nlohmann/json.hpp>

#include "game/collection/EnemySkillConfig.h"
#include "game/collection/PlayerSkillType.h"
#include "game/core/GameType.h"

namespace Collection {

/// Kind of chest.
enum class ChestType { Wooden = 0, Bronze = 1, Silver = 2, Golden = 3, Diamond = 4, Epic = 5, Legendary = 6 };

/// What a reward, offer or check-in day pays.
enum class RewardType { Chest = 0, Gold = 1, Gem = 2, SkillCard = 3, Tank = 4 };

/// How a shop offer is paid.
enum class ShopType { Ads = 0, Gold = 1, Gem = 2, Cash = 3 };

inline const char* ToString(ChestType t) {
    switch (t) {
        case ChestType::Wooden: return "Wooden";
        case ChestType::Bronze: return "Bronze";
        case ChestType::Silver: return "Silver";
        case ChestType::Golden: return "Golden";
        case ChestType::Diamond: return "Diamond";
        case ChestType::Epic: return "Epic";
        case ChestType::Legendary: return "Legendary";
    }
    return "Wooden";
}

inline const char* ToString(RewardType t) {
    switch (t) {
        case RewardType::Chest: return "Chest";
        case RewardType::Gold: return "Gold";
        case RewardType::Gem: return "Gem";
        case RewardType::SkillCard: return "SkillCard";
        case RewardType::Tank: return "Tank";
    }
    return "Chest";
}

inline const char* ToString(ShopType t) {
    switch (t) {
        case ShopType::Ads: return "Ads";
        case ShopType::Gold: return "Gold";
        case ShopType::Gem: return "Gem";
        case ShopType::Cash: return "Cash";
    }
    return "Ads";
}

namespace detail {
/// Reads an enum from its number or its member name; throws on anything else.
template <class E, int Count>
void EnumFromJson(const nlohmann::json& j, E& out, const char* what) {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < 0 || v >= Count)
            throw nlohmann::json::other_error::create(501, std::string(what) + " out of range: " + j.dump(), &j);
        out = static_cast<E>(v);
        return;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (int v = 0; v < Count; ++v)
            if (s == ToString(static_cast<E>(v))) {
                out = static_cast<E>(v);
                return;
            }
    }
    throw nlohmann::json::other_error::create(501, std::string("unknown ") + what + ": " + j.dump(), &j);
}
}  // namespace detail

inline void from_json(const nlohmann::json& j, ChestType& t) { detail::EnumFromJson<ChestType, 7>(j, t, "chest type"); }
inline void from_json(const nlohmann::json& j, RewardType& t) { detail::EnumFromJson<RewardType, 5>(j, t, "reward type"); }
inline void from_json(const nlohmann::json& j, ShopType& t) { detail::EnumFromJson<ShopType, 4>(j, t, "shop type"); }

}  // namespace Collection

// The shared enumerations under their plain names, for code outside those namespaces.
using Collection::ChestType;
using Collection::EnemySkillType;
using Collection::PlayerSkillType;
using Collection::RewardType;
using Collection::ShopType;
using Manager::GameType;
