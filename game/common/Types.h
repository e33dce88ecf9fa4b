#pragma once
// Enumerations shared by every area: battle kind, skills, chests, rewards and
// shop payments. This header depends on nothing of the game, so any folder may
// include it.
#include <string>

#include <nlohmann/json.hpp>

namespace Manager {

/// Which kind of battle is running.
enum class GameType { Campaign = 0, Dungeon = 1 };

}  // namespace Manager

namespace Collection {

/// The tank's weapon modes and skills. Skill card ids 1..5 are these values;
/// 0 is the plain shot and never a card.
enum class PlayerSkillType { Normal = 0, Freeze = 1, Slow = 2, Poison = 3, Immortal = 4, Heal = 5 };

/// Kind of a boss skill; names the skill's bullet template.
enum class EnemySkillType { Slow = 0, Freeze = 1, Poison = 2, Splits = 3, Immortal = 4, Destroy = 5 };

/// Kind of chest.
enum class ChestType { Wooden = 0, Bronze = 1, Silver = 2, Golden = 3, Diamond = 4, Epic = 5, Legendary = 6 };

/// What a reward, offer or check-in day pays.
enum class RewardType { Chest = 0, Gold = 1, Gem = 2, SkillCard = 3, Tank = 4 };

/// How a shop offer is paid.
enum class ShopType { Ads = 0, Gold = 1, Gem = 2, Cash = 3 };

/// Member name ("Freeze"); "Normal" for unknown values.
inline const char* ToString(PlayerSkillType t) {
    switch (t) {
        case PlayerSkillType::Freeze: return "Freeze";
        case PlayerSkillType::Slow: return "Slow";
        case PlayerSkillType::Poison: return "Poison";
        case PlayerSkillType::Immortal: return "Immortal";
        case PlayerSkillType::Heal: return "Heal";
        default: return "Normal";
    }
}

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

/// Each accepts the number or the member name.
inline void from_json(const nlohmann::json& j, PlayerSkillType& t) {
    detail::EnumFromJson<PlayerSkillType, 6>(j, t, "skill type");
}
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
