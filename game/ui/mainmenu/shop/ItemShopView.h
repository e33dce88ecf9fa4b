#pragma once
// One shop offer: its picture, title and price, and what confirming it does
// (pay by its type, grant by its reward type).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/collection/ShopTabInfo.h"
#include "game/services/analytics/AnalyticsEnums.h"

namespace Engine::Ui {
class Button;
class Image;
class Text;
}  // namespace Engine::Ui

namespace Ui::MainMenu::Shop {

class ItemShopView : public Engine::ComponentT<ItemShopView> {
public:
    Engine::Ref<Engine::Ui::Image> icon;
    Engine::Ref<Engine::Ui::Text> itemName;
    Engine::Ref<Engine::Ui::Image> iconPurchase;
    Engine::Ref<Engine::Ui::Text> valuePrice;
    Engine::Ref<Engine::Ui::Text> amount;  // what the offer pays ("x1000")
    /// The price group (hidden for a price of 1 or less; cash prices always show).
    Engine::Ref<Engine::GameObject> valueField;
    /// "FREE" beside the advert icon of an advert offer (it has no price to show).
    Engine::Ref<Engine::GameObject> freeLabel;
    Engine::Ref<Engine::Ui::Button> buyButton;
    Services::Analytics::AnalyticsEventParamName itemType = Services::Analytics::AnalyticsEventParamName::shop_ads;
    Collection::ShopTabInfo ShopTabInfo;

    void SetView(const Collection::ShopTabInfo& info, const std::string& item, const std::string& itemPurchase,
                 float value);
    /// The buy button: opens the confirmation for this offer.
    void ClaimItem();
    /// Pays by the offer's type and grants (advert, gold and gem offers; the
    /// advert has been watched). False when nothing was paid.
    bool CheckClaim();
    bool ClaimByAds();
    bool ClaimByGold();
    bool ClaimByGem();
    /// A cash offer goes through the purchase service: `grant` and Claim() run
    /// only when the payment succeeds, once; `done` runs on every final answer.
    void ClaimByCash(std::function<void()> granted, std::function<void()> done);
    /// Grants by the reward type.
    void Claim();
    /// Grants offer `info`, reported as `itemType`.
    static void GrantOffer(const Collection::ShopTabInfo& info, Services::Analytics::AnalyticsEventParamName itemType);
    /// Opens the offer's chest at once and shows what it paid.
    static void ChestClaim(const Collection::ShopTabInfo& info, Services::Analytics::AnalyticsEventParamName itemType);
    Collection::ShopType shopType() const { return _shopType; }


private:
    /// Takes the price from a wallet of `have` through `add`, then grants.
    bool PayAndClaim(int have, void (*add)(int), const char* currency);
    Collection::ShopType _shopType = Collection::ShopType::Ads;
};

}  // namespace Ui::MainMenu::Shop
