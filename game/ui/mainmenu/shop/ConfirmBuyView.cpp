/*
 * Runs the shop's purchase popup: SetItem copies an offer's picture, name and price from the
 * chosen item, CheckPossibleClaim enables the button if the offer can be paid for now, and
 * CheckClaim starts the payment. Coin and gem offers go ahead at once, adverts after the advert's
 * callback, and both end in ClaimAndClose, which hands the payment to the item and then closes the
 * popup. Cash goes through the item's own purchase call. The popup can outlive the item, so later
 * steps fetch it through item() and stop on null.
 */
#include "game/ui/mainmenu/shop/ConfirmBuyView.h"

#include "engine/io/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/purchases/PurchaseService.h"
#include "game/ui/mainmenu/shop/CurrencyVFXController.h"
#include "game/ui/mainmenu/shop/ItemShopView.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/mainmenu/shop/ShopRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/ButtonAnimator.h"
#include "game/ui/widgets/Popups.h"
#include "game/ui/widgets/Refusal.h"
#include "game/userdata/UserDataBase.h"
#include "game/ui/mainmenu/shop/ShopControls.h"

namespace Ui::MainMenu::Shop {
using namespace ::Ui::Widgets;
using Collection::RewardType;
using Collection::ShopType;
using UserData::UserDataBase;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

void ConfirmBuyView::Awake() {
    // This override replaces the base version, so the base set-up has to be called by hand.
    Popup::Awake();
    _instance.Set(this);
}

// The item's object id is checked against the live world, as the item may have been destroyed, for
// example by a rebuild of its page, while the popup stayed open.
ItemShopView* ConfirmBuyView::item() const {
    if (!_itemShopView || !Engine::World::Exists() || !Engine::World::Get().IsAlive(_itemId)) return nullptr;
    return _itemShopView;
}

void ConfirmBuyView::SetItem(ItemShopView* view) {
    _itemShopView = view;
    _itemId = view ? view->gameObject()->Id() : 0;
    // A null view only clears the item; the labels keep their last text.
    if (!view) return;
    const auto& info = view->ShopTabInfo;
    if (icon && view->icon) icon->sprite = view->icon->sprite;
    if (buyName) buyName->SetText(info.nameReward);
    if (amount) amount->SetText("x" + RewardAmount(info.valueReward));
    const bool cash = info.type == ShopType::Cash;
    // A cash price shows from above 0, other prices only from above 1: a price of 1 in coins hides
    // the tag, 1 in cash shows it.
    const bool shown = cash ? info.valuePrice > 0 : info.valuePrice > 1;
    if (countPurchaseObject) countPurchaseObject->SetActive(shown);
    if (shown && countPurchase)
        countPurchase->SetText(cash ? CashPriceText(info.valuePrice) : PriceText(info.valuePrice));
    if (purchaseIcon) purchaseIcon->sprite = PaymentIcon(info.type);
    if (auto* label = LabelOf(claim)) label->SetText(info.type == ShopType::Ads ? "WATCH" : "BUY");
    CheckPossibleClaim();
}

void ConfirmBuyView::CheckPossibleClaim() {
    auto* view = item();
    if (!view || !claim) return;
    const auto& info = view->ShopTabInfo;
    bool can = true;
    switch (info.type) {
        case ShopType::Ads: can = Ads::RewardedAdController::IsAvailableAd(); break;
        case ShopType::Gold: can = CanAfford(UserDataBase::GetCoin(), info.valuePrice); break;
        case ShopType::Gem: can = CanAfford(UserDataBase::GetGem(), info.valuePrice); break;
        // Only one cash purchase may run at a time, so the button waits while another is under
        // way.
        case ShopType::Cash: can = !Services::Purchases::Busy(); break;
    }
    EnableButton(claim, can, Look::Confirm);
    if (claimAnimator && info.type != ShopType::Cash) claimAnimator->SetBool("BounceLoop", can);
}

// Names the shortfall for coins and gems only: a charge of 500 against 320 coins reports 180 coins
// missing. Adverts and cash give no message.
void ConfirmBuyView::ExplainRefusal() {
    auto* view = item();
    if (!view) return;
    const auto& info = view->ShopTabInfo;
    const long long price = static_cast<long long>(ChargeOf(info.valuePrice));
    if (info.type == ShopType::Gold && UserDataBase::GetCoin() < price)
        ::Ui::Widgets::RefuseFor("coins", price - UserDataBase::GetCoin());
    else if (info.type == ShopType::Gem && UserDataBase::GetGem() < price)
        ::Ui::Widgets::RefuseFor("gems", price - UserDataBase::GetGem());
}

void ConfirmBuyView::OpenVfx(RewardType rewardType) {
    // Without the effect the purchase still goes through; rewards other than gems and gold have
    // none.
    auto* vfx = CurrencyVFXController::Ensure();
    if (!vfx) return;
    if (rewardType == RewardType::Gem) vfx->OpenGem();
    else if (rewardType == RewardType::Gold) vfx->OpenCoin();
}

void ConfirmBuyView::CheckClaim() {
    auto* view = item();
    if (!view || !claim || !claim->interactable) return;
    // One press per opening: a second tap while the first is paid buys nothing.
    claim->interactable = false;
    // Copied now because the callbacks below may run after the item is gone.
    const RewardType reward = view->ShopTabInfo.rewardType;
    switch (view->shopType()) {
        case ShopType::Ads: {
            if (!Ads::RewardedAdController::IsAvailableAd()) return;
            Ads::RewardedAdController::ShowAd();
            // The advert can end after the menu is gone, so the callback checks by id that the
            // popup still lives before it touches this.
            const uint64_t id = gameObject()->Id();
            Ads::RewardedAdController::Subscribe([this, id, reward] {
                if (!Engine::World::Exists() || !Engine::World::Get().IsAlive(id)) return;
                StartSequence(ClaimAndClose());
                OpenVfx(reward);
            });
            break;
        }
        case ShopType::Gold:
        case ShopType::Gem:
            OpenVfx(reward);
            StartSequence(ClaimAndClose());
            break;
        case ShopType::Cash:
            // The item runs the cash purchase and gets two callbacks, one to open the effect and
            // one to close the popup.
            view->ClaimByCash([this, reward] { OpenVfx(reward); }, [this] { InActive(); });
            break;
    }
}

// The item's CheckClaim pays; the popup then stays half a second for gold and gems, where OpenVfx
// has an effect to show, and one frame for other rewards.
Engine::Sequence ConfirmBuyView::ClaimAndClose() {
    auto* view = item();
    if (!view) co_return;
    // Read before paying, so that the item is not needed again afterwards.
    const RewardType reward = view->ShopTabInfo.rewardType;
    view->CheckClaim();
    if (reward == RewardType::Gold || reward == RewardType::Gem) co_await Engine::RealSeconds(0.5);
    else co_await Engine::NextFrame();
    InActive();
}

// Builds the popup with blank texts; SetItem fills them for each offer.
ConfirmBuyView* MakeConfirmBuyView(Engine::GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "ShopConfirm", .box = {820, 900}});
    Engine::GameObject* panel = frame.panel->gameObject();
    auto* c = frame.root->AddComponent<ConfirmBuyView>();
    MarkControl(frame.root, Controls::Confirm);
    c->animationTime = Theme::Motion::Popup;
    MakeText(panel, {.name = "Title", .text = "CONFIRM", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                     .pos = {0, 360}, .box = {700, 100}});
    c->icon = MakeImage(panel, {.name = "Icon", .sprite = "", .pos = {0, 150}, .box = {240, 240}});
    c->amount = MakeText(panel, {.name = "Amount", .text = "", .size = Font::Amount, .bold = true,
                                 .color = Palette::Gold, .pos = {190, 60}, .box = {220, 70}});
    c->buyName = MakeText(panel, {.name = "BuyName", .text = "", .size = Font::Message, .bold = true,
                                  .pos = {0, -40}, .box = {720, 80}});
    auto* price = MakeImage(panel, {.name = "Price", .sprite = Look::Pill, .pos = {0, -150}, .box = {360, 90},
                                    .sliced = true});
    c->countPurchaseObject = price->gameObject();
    c->purchaseIcon = MakeImage(panel, {.name = "PurchaseIcon", .sprite = "", .pos = {-130, -150}, .box = {70, 70}});
    c->countPurchase = MakeText(price->gameObject(), {.name = "Count", .text = "", .size = Font::Amount,
                                                      .bold = true, .pos = {30, 0}, .box = {260, 70}});
    c->claim = MakeButton(panel, {.name = "ShopConfirmClaim", .sprite = Look::Confirm, .label = "CLAIM",
                                  .labelSize = Font::Choice, .pos = {0, -310}, .box = {400, 130}});
    MarkControl(c->claim->gameObject(), Controls::ConfirmClaim);
    c->claimAnimator = c->claim->gameObject()->AddComponent<ButtonAnimator>();
    c->claim->onClick.Subscribe(c, [c] { c->CheckClaim(); });
    c->claim->onRefused.Subscribe(c, [c] { c->ExplainRefusal(); });
    MarkControl(MakeCloseButton(panel, c, {.name = "ShopConfirmClose", .pos = {360, 400}})->gameObject(),
                Controls::ConfirmClose);
    return c;
}

}  // namespace Ui::MainMenu::Shop
