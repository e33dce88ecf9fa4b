#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/Types.h"

namespace Collection {

/// One shop offer: its tab and price, and what it pays.
struct ShopTabInfo {
    int id = 0;
    ShopType type = ShopType::Ads;
    float valuePrice = 0;  // gold (Gold tab) or gems (Gem tab); shown when above 1
    bool timeReset = false;
    RewardType rewardType = RewardType::Gold;
    int idReward = 0;  // the chest id of a chest offer
    std::string nameReward;
    int valueReward = 0;  // gold, gems or cards
    std::string iconName;
};

/// The shop ("Collection/Shop_collection").
struct ShopCollection {
    std::vector<ShopTabInfo> data;

    static const ShopCollection& Get();

    /// The offers of one tab, in table order.
    std::vector<ShopTabInfo> GetShopTabInfosByType(ShopType type) const {
        std::vector<ShopTabInfo> out;
        for (const auto& r : data)
            if (r.type == type) out.push_back(r);
        return out;
    }
};

void from_json(const nlohmann::json& j, ShopTabInfo& c);

}  // namespace Collection
