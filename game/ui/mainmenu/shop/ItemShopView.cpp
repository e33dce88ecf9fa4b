/*
 * Fills an offer's card and carries out its purchase. SetView stores the offer, and a tap passes
 * the card to the confirmation popup. Payment then takes one of two routes: CheckClaim settles
 * advert, gold and gem offers before it returns, while ClaimByCash answers later through
 * callbacks. Both set the analytics tag first and end in GrantOffer, which is static and works
 * only from the offer and tag it is given, so it does not need the card.
 */
#include "game/ui/mainmenu/shop/ItemShopView.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/collection/ChestInfo.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/services/purchases/PurchaseService.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/mainmenu/chest/ChestReward.h"
#include "game/ui/mainmenu/chest/ChestRoll.h"
#include "game/ui/mainmenu/shop/ConfirmBuyView.h"
#include "game/ui/mainmenu/shop/PurchaseReward.h"
#include "game/ui/mainmenu/shop/ShopRules.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu::Shop {
using Collection::RewardType;
using Collection::ShopType;
using Services::Analytics::AnalyticsEventParamName;
using Services::Analytics::AnalyticsEventParamValue;
using Services::Analytics::AnalyticsInit;
using UserData::UserDataBase;

// Must run before any claim, because paying and granting read the offer and type stored here.
// `value` affects only the price on the card; the charge comes from info.valuePrice, so callers
// should pass the same number in both.
void ItemShopView::SetView(const Collection::ShopTabInfo& info, const std::string& item,
                           const std::string& itemPurchase, float value) {
    if (icon) icon->sprite = item;
    if (itemName) itemName->SetText(info.nameReward);
    // What the offer pays, on its picture: free and cash offers too.
    if (amount) amount->SetText("x" + RewardAmount(info.valueReward));
    ShopTabInfo = info;
    _shopType = info.type;
    if (iconPurchase) iconPurchase->sprite = itemPurchase;
    // A cash price always shows: a paid offer never reads as free.
    const bool shown = info.type == ShopType::Cash ? value > 0 : value > 1;
    // For example, a gold price of 1 hides the group and 1.5 shows it, while a cash price of 0.99
    // shows because it only has to be above 0.
    if (valueField) valueField->SetActive(shown);
    if (shown && valuePrice) valuePrice->SetText(info.type == ShopType::Cash ? CashPriceText(value) : PriceText(value));
    if (freeLabel) freeLabel->SetActive(info.type == ShopType::Ads);
}

void ItemShopView::ClaimItem() {
    Engine::Log::Info(Collection::ToString(_shopType));
    auto* confirm = ConfirmBuyView::Instance();
    // With no confirmation popup in the scene, the tap does nothing.
    if (!confirm) return;
    confirm->Active();
    confirm->SetItem(this);
}

// Each case sets itemType before it pays, since Claim reports the purchase under that tag. A cash
// offer returns false here without touching the wallet or the tag.
bool ItemShopView::CheckClaim() {
    switch (_shopType) {
        case ShopType::Ads: itemType = AnalyticsEventParamName::shop_ads; return ClaimByAds();
        case ShopType::Gold:
            Engine::Log::Info("Subtract Gold");
            itemType = AnalyticsEventParamName::shop_gold_purchase;
            return ClaimByGold();
        case ShopType::Gem:
            Engine::Log::Info("Subtract Gem");
            itemType = AnalyticsEventParamName::shop_gem_purchase;
            return ClaimByGem();
        case ShopType::Cash: break;  // through ClaimByCash
    }
    return false;
}

// Has no wallet to check, so it grants on every call and returns true. Whether the advert was
// watched has to be settled by the caller.
bool ItemShopView::ClaimByAds() {
    Engine::Log::Info("Run ads");
    Claim();
    return true;
}

// Compares the full price but takes the truncated one. At a price of 250.5, a wallet of 250 is
// refused, and a wallet of 251 pays 250 and keeps 1.
bool ItemShopView::PayAndClaim(int have, void (*add)(int), const char* currency) {
    // The wallet may have changed since the confirmation opened.
    if (!CanAfford(have, ShopTabInfo.valuePrice)) {
        Engine::Log::Warning(std::string("Not enough ") + currency + " for " + ShopTabInfo.nameReward);
        return false;
    }
    // `add` takes a signed change, so the charge goes in negated. It runs only after the check
    // above, so a refused offer leaves the wallet as it was.
    add(-ChargeOf(ShopTabInfo.valuePrice));
    Claim();
    return true;
}

bool ItemShopView::ClaimByGold() { return PayAndClaim(UserDataBase::GetCoin(), UserDataBase::AddCoin, "gold"); }

bool ItemShopView::ClaimByGem() { return PayAndClaim(UserDataBase::GetGem(), UserDataBase::AddGem, "gems"); }

void ItemShopView::ClaimByCash(std::function<void()> granted, std::function<void()> done) {
    itemType = AnalyticsEventParamName::shop_cash_purchase;
    // The product id is built from the offer id, so offer 7 is bought as "shop_7". Renumbering an
    // offer therefore changes which product is requested.
    const Services::Purchases::Product product{"shop_" + std::to_string(ShopTabInfo.id), ShopTabInfo.nameReward,
                                               CashPriceText(ShopTabInfo.valuePrice)};
    // The callbacks hold the object's id instead of `this`, because the card may be destroyed
    // while the payment is pending. World::Exists is tested first so that Get is not reached
    // without a world.
    const uint64_t id = gameObject()->Id();
    auto alive = [id] { return Engine::World::Exists() && Engine::World::Get().IsAlive(id); };
    // Paid is paid: the grant does not depend on this view still being there.
    Services::Purchases::Buy(
        product,
        [info = ShopTabInfo, type = itemType, alive, granted] {
            // `info` and `type` are copies taken when the payment started, so a later SetView on
            // this card cannot change what is granted. Only the caller's `granted` depends on the
            // card being alive.
            GrantOffer(info, type);
            if (alive() && granted) granted();
        },
        [alive, done](const Services::Purchases::PurchaseResult&) {
            // The result is ignored: `done` is told that the purchase is over, not how it ended.
            // Success is signalled by `granted`.
            if (alive() && done) done();
        });
}

void ItemShopView::Claim() { GrantOffer(ShopTabInfo, itemType); }

// For gold and gems the wallet is credited here, and the popup only displays the amount. A new
// reward type needs its own case, because the default branch logs and grants nothing.
void ItemShopView::GrantOffer(const Collection::ShopTabInfo& info, AnalyticsEventParamName itemType) {
    switch (info.rewardType) {
        case RewardType::Chest: ChestClaim(info, itemType); break;
        case RewardType::Gold:
            AnalyticsInit::AnalyticsShop(itemType, Services::Analytics::ToString(AnalyticsEventParamValue::gold));
            UserDataBase::AddCoin(info.valueReward);
            ShowPurchaseReward(info);
            break;
        case RewardType::Gem:
            AnalyticsInit::AnalyticsShop(itemType, Services::Analytics::ToString(AnalyticsEventParamValue::gem));
            UserDataBase::AddGem(info.valueReward);
            ShowPurchaseReward(info);
            break;
        case RewardType::SkillCard: {
            AnalyticsInit::AnalyticsShop(itemType,
                                         Services::Analytics::ToString(AnalyticsEventParamValue::skill_card));
            ::Ui::Chest::ChestRollResult reward;
            // valueReward is the amount to roll here, not a wallet sum. The cards are rolled once,
            // and the same result is credited and shown, so the player sees exactly what was
            // added.
            reward.cards = ::Ui::Chest::RollCardBundles(info.valueReward);
            ::Ui::Chest::CreditCards(reward.cards);
            // Shown as a bronze chest's opening, with no gold.
            const auto bronze = Collection::ChestCollection::Get().GetChestDataByType(Collection::ChestType::Bronze);
            ::Ui::Chest::ShowChestReward(
                reward, bronze.value_or(Collection::ChestInfo{.idName = "Bronze Chest", .chestName = "Bronze"}));
            break;
        }
        default:
            Engine::Log::Error(Engine::Log::Str("Shop offer ", info.id, " pays ", Collection::ToString(info.rewardType),
                                                ", which the shop cannot grant"));
            break;
    }
}

// The chest is found by idReward, not by the offer's own id. The purchase is reported under the
// chest's name, where the other rewards use a fixed name for their type.
void ItemShopView::ChestClaim(const Collection::ShopTabInfo& info, AnalyticsEventParamName itemType) {
    const auto chest = Collection::ChestCollection::Get().GetChestDataById(info.idReward);
    if (!chest) return;
    const auto reward = ::Ui::Chest::RollChest(*chest);
    // Credits the gold of the same roll that is shown next; a second roll could give a different
    // amount.
    UserDataBase::AddCoin(reward.gold);
    ::Ui::Chest::ShowChestReward(reward, *chest);
    AnalyticsInit::AnalyticsShop(itemType, chest->chestName);
}

}  // namespace Ui::MainMenu::Shop
