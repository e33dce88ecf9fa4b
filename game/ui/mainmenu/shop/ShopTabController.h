#pragma once
// One tab of the shop: the offers of one payment type, in table order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/common/Types.h"

namespace Ui::MainMenu::Shop {

class ItemShopView;

class ShopTabController : public Engine::ComponentT<ShopTabController> {
public:
    Collection::ShopType shopType = Collection::ShopType::Ads;
    /// Parent of the offer views.
    Engine::GameObject* posContainer = nullptr;
    /// Builds one offer view under the container (the template).
    std::function<ItemShopView*(Engine::GameObject* parent, int index)> itemShopTemplate;

    /// Builds an offer view for each offer of `shopType`.
    void Build();
    const std::vector<ItemShopView*>& items() const { return _items; }

private:
    std::vector<ItemShopView*> _items;
};

/// Builds one offer view (a card with its picture, title and price) at a place of the tab's grid.
ItemShopView* MakeItemShopView(Engine::GameObject* parent, int index);

}  // namespace Ui::MainMenu::Shop
