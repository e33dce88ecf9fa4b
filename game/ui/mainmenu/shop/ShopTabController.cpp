/*
 * Lays out the offers of one payment type as a grid of two columns. Build fetches the offers for
 * shopType, has itemShopTemplate create a card for each, and fills the card through SetView.
 * MakeItemShopView is the template ShopPage supplies: it knows only the parent and the position in
 * the grid, so it makes an empty card and wires its tap to ClaimItem.
 */
#include "game/ui/mainmenu/shop/ShopTabController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/ShopTabInfo.h"
#include "game/ui/mainmenu/shop/ItemShopView.h"
#include "game/ui/mainmenu/shop/ShopRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/mainmenu/shop/ShopControls.h"

namespace Ui::MainMenu::Shop {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

void ShopTabController::Build() {
    _items.clear();
    // With no container or template the tab stays empty, and the item list is already cleared by
    // then.
    if (!posContainer || !itemShopTemplate) return;
    const auto offers = Collection::ShopCollection::Get().GetShopTabInfosByType(shopType);
    for (size_t i = 0; i < offers.size(); ++i) {
        // The index is the offer's place in the list, not the number of cards made so far. If the
        // template returns null, that place stays empty and later cards keep theirs.
        auto* view = itemShopTemplate(posContainer, static_cast<int>(i));
        if (!view) continue;
        // The price is passed apart from the offer because SetView uses this argument for the
        // label, while the charge reads the stored offer. Both come from the same field here.
        view->SetView(offers[i], offers[i].iconName, PaymentIcon(shopType), offers[i].valuePrice);
        view->gameObject()->name = "Offer" + std::to_string(offers[i].id);
        // Keyed by offer id, not by grid position, so a driver still finds the offer after the
        // list is reordered.
        Widgets::MarkControl(view->gameObject(), Controls::Offer(offers[i].id));
        _items.push_back(view);
    }
}

ItemShopView* MakeItemShopView(Engine::GameObject* parent, int index) {
    constexpr Engine::Vec2 box{460, 370};
    // Even indices go left and odd ones right, with a new row every two. Index 3 gives x = 245 and
    // y = 330 - 1 * 390 = -60. Columns 490 apart leave 30 between cards 460 wide, and rows 390
    // apart leave 20 between cards 370 high.
    const Engine::Vec2 pos{(index % 2 == 0 ? -1.0f : 1.0f) * 245.0f, 330.0f - static_cast<float>(index / 2) * 390.0f};
    auto* button = MakeButton(parent, {.name = "Offer", .sprite = Look::Panel, .pos = pos,
                                       .box = box});
    Engine::GameObject* b = button->gameObject();
    // The view sits on the button's own object, so the whole card takes the tap.
    auto* view = b->AddComponent<ItemShopView>();
    view->buyButton = button;
    view->icon = MakeImage(b, {.name = "Icon", .sprite = "", .pos = {0, 60}, .box = {170, 170}});
    view->amount = MakeText(b, {.name = "Amount", .text = "", .size = Font::Body, .bold = true,
                                .color = Palette::Gold, .pos = {130, 10}, .box = {170, 56}});
    view->itemName = MakeText(b, {.name = "ItemName", .text = "", .size = Font::Body, .bold = true, .pos = {0, -62},
                                  .box = {440, 56}});
    auto* pill = MakeImage(b, {.name = "PricePill", .sprite = Look::Pill, .pos = {0, -135}, .box = {320, 76}, .sliced = true});
    view->iconPurchase = MakeImage(pill->gameObject(), {.name = "IconPurchase", .sprite = "", .pos = {-110, 0},
                                                        .box = {58, 58}});
    // The price group and the FREE label share one place in the pill, and SetView decides which
    // shows: an advert offer priced at 1 or less shows just the label.
    view->valueField = Engine::Ui::MakeRect(pill->gameObject(), "ValueField", {30, 0}, {220, 70})->gameObject();
    view->valuePrice = MakeText(view->valueField, {.name = "ValuePrice", .text = "", .size = Font::Body,
                                                   .bold = true, .color = Palette::Gold, .box = {220, 60}});
    view->freeLabel = MakeText(pill->gameObject(), {.name = "FreeLabel", .text = "FREE", .size = Font::Body,
                                                     .bold = true, .color = Palette::Good, .pos = {30, 0},
                                                     .box = {220, 60}})
                          ->gameObject();
    // Hidden until SetView knows the offer's type.
    view->freeLabel->SetActive(false);
    button->onClick.Subscribe(view, [view] { view->ClaimItem(); });
    return view;
}

}  // namespace Ui::MainMenu::Shop
