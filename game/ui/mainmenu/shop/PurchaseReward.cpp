/*
 * Shows what a coin or gem offer paid. ShowPurchaseReward drops other reward types, gets the popup
 * through Instance, which builds it if none exists, and Show fills and opens it. Awake registers
 * the popup in a shared slot and OnDestroy clears it, so a later purchase can build a new one. The
 * wallet is not touched here: GrantOffer credits it before calling in.
 */
#include "game/ui/mainmenu/shop/PurchaseReward.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"

namespace Ui::MainMenu::Shop {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;

namespace {
constexpr int kCanvasOrder = 4800;  // over the menu and its popups, as the chest's reward

// A function-local static is created on first call, so the slot is ready however early Awake,
// Instance or Existing asks for it.
Engine::InstanceSlot<PurchaseRewardView>& PurchaseRewardViewSlot() {
    static Engine::InstanceSlot<PurchaseRewardView> slot;
    return slot;
}

// Does not fill the slot itself; the view's Awake does. Without that registration, each call to
// Instance would build another canvas.
PurchaseRewardView* Build() {
    auto* canvas = Engine::Ui::MakeCanvas("PurchaseRewardCanvas", kCanvasOrder);
    auto frame = MakePopupFrame(canvas->gameObject(), {.name = "PurchaseReward", .box = {860, 640}});
    Engine::GameObject* p = frame.panel->gameObject();
    auto* view = frame.root->AddComponent<PurchaseRewardView>();
    MakeText(p, {.name = "Title", .text = "THANK YOU!", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                 .pos = {0, 220}, .box = {780, 100}});
    view->icon = MakeImage(p, {.name = "Icon", .pos = {-130, 30}, .box = {160, 160}});
    view->amount = MakeText(p, {.name = "Amount", .size = Font::Amount, .bold = true, .pos = {90, 30},
                                .box = {360, 100}});
    auto* ok = MakeButton(p, {.name = "OkButton", .label = "OK", .labelSize = Font::Message, .pos = {0, -210}});
    MarkControl(ok->gameObject(), NoticeOk);
    ok->onClick.Subscribe(view, [view] { view->InActive(); });
    return view;
}
}  // namespace

// Null until a popup has been built. Use it to ask about the popup without creating one.
PurchaseRewardView* PurchaseRewardView::Existing() { return PurchaseRewardViewSlot().Get(); }

PurchaseRewardView* PurchaseRewardView::Instance() {
    if (auto* v = PurchaseRewardViewSlot().Get()) return v;
    return Build();
}

void PurchaseRewardView::Awake() {
    // This override replaces the base version, so the popup's own setup runs only because it is
    // called here.
    Popup::Awake();
    PurchaseRewardViewSlot().Set(this);
}

void PurchaseRewardView::OnDestroy() { PurchaseRewardViewSlot().Clear(this); }

// Any type other than Gem gets the coin picture, so callers must filter first, as
// ShowPurchaseReward does.
void PurchaseRewardView::Show(const Collection::ShopTabInfo& info) {
    const bool gems = info.rewardType == Collection::RewardType::Gem;
    if (icon) icon->sprite = gems ? "icon_gem" : "icon_coin";
    if (amount) amount->SetText("+" + RewardAmount(info.valueReward));
    Active();  // the confirmation plays the currency effect
}

void ShowPurchaseReward(const Collection::ShopTabInfo& info) {
    // Tested before Instance, so a chest or card offer does not build a popup it will not use.
    if (info.rewardType != Collection::RewardType::Gem && info.rewardType != Collection::RewardType::Gold) return;
    PurchaseRewardView::Instance()->Show(info);
}

}  // namespace Ui::MainMenu::Shop
