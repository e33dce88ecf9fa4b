/*
 * Builds the shop page: a row of payment tabs, each with its own holder of offers. ShopPage hands
 * BuildShop to the menu as the page's build function. BuildShop adds the confirmation popup as an
 * overlay, then creates each tab's button and has a ShopTabController fill its holder straight
 * away. Since all the offers exist from then on, changing tabs only switches holders on and off in
 * Choose.
 */
#include "game/ui/mainmenu/shop/ShopPage.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/shop/ConfirmBuyView.h"
#include "game/ui/mainmenu/shop/ShopRules.h"
#include "game/ui/mainmenu/shop/ShopTabController.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/mainmenu/shop/ShopControls.h"

namespace Ui::MainMenu::Shop {
using namespace ::Ui::Widgets;
using Collection::ShopType;
namespace Font = ::Ui::Theme::Font;
namespace Look = ::Ui::Theme::Look;

namespace {
struct TabInfo {
    ShopType type;
    const char* caption;
};
// The order here sets the buttons from left to right, and the first entry is the tab shown on
// opening. The size 4 is repeated in the arrays of Choose and BuildShop, so adding a tab means
// changing those too.
constexpr std::array<TabInfo, 4> Tabs = {{{ShopType::Ads, "FREE"},
                                          {ShopType::Gold, "GOLD"},
                                          {ShopType::Gem, "GEMS"},
                                          {ShopType::Cash, "CASH"}}};

/// Shows tab `chosen` and marks its button.
void Choose(const std::array<Engine::GameObject*, 4>& contents, const std::array<Engine::Ui::Button*, 4>& buttons,
            size_t chosen) {
    // Both arrays follow the order of Tabs, so one index picks a holder and its button together.
    for (size_t i = 0; i < contents.size(); ++i) {
        contents[i]->SetActive(i == chosen);
        if (auto* img = buttons[i]->GetComponent<Engine::Ui::Image>()) img->sprite = i == chosen ? Look::Action : Look::PanelDark;
    }
}

void BuildShop(PageContext& ctx) {
    Engine::GameObject* page = ctx.content;
    MakePageTitle(page, {.title = "SHOP"});
    // ItemShopView::ClaimItem looks this popup up when an offer is tapped and does nothing if
    // there is none.
    ctx.Overlay("ShopConfirm", [](Engine::GameObject* layer) { return MakeConfirmBuyView(layer)->gameObject(); });

    std::array<Engine::GameObject*, 4> contents{};
    std::array<Engine::Ui::Button*, 4> buttons{};
    for (size_t i = 0; i < Tabs.size(); ++i) {
        const std::string name = Collection::ToString(Tabs[i].type);
        // The centres fall at -375, -125, 125 and 375, which puts the row evenly around the
        // middle. A step of 250 with buttons 236 wide leaves a gap of 14.
        buttons[i] = MakeButton(page, {.name = "ShopTab" + name, .sprite = Look::PanelDark, .pos = {-375.0f + 250.0f * i, 560},
                                       .box = {236, 104}});
        MarkControl(buttons[i]->gameObject(), Controls::Tab(Tabs[i].type));
        MakeImage(buttons[i]->gameObject(), {.name = "Icon", .sprite = PaymentIcon(Tabs[i].type), .pos = {-70, 0},
                                             .box = {56, 56}});
        MakeText(buttons[i]->gameObject(), {.name = "Caption", .text = Tabs[i].caption, .size = Font::Small,
                                            .bold = true, .pos = {26, 0}, .box = {150, 60}});
        auto* holder = Engine::Ui::MakeRect(page, "ShopTab" + name + "Offers", {0, -40}, {1080, 1200});
        MarkControl(holder->gameObject(), Controls::Offers(Tabs[i].type));
        auto* tab = holder->gameObject()->AddComponent<ShopTabController>();
        // The type, container and template must all be set before Build: it reads the type to pick
        // the offers, and creates nothing if either of the others is missing.
        tab->shopType = Tabs[i].type;
        tab->posContainer = holder->gameObject();
        tab->itemShopTemplate = MakeItemShopView;
        tab->Build();
        contents[i] = holder->gameObject();
    }
    // A separate loop, because each handler copies both arrays. Subscribing in the loop above
    // would give the first button a copy in which the later tabs are still null, and Choose would
    // then dereference them.
    for (size_t i = 0; i < Tabs.size(); ++i)
        buttons[i]->onClick.Subscribe(buttons[i], [contents, buttons, i] { Choose(contents, buttons, i); });
    // Until this call no holder has been switched off, so it is what leaves a single tab's offers
    // showing.
    Choose(contents, buttons, 0);
}
}  // namespace

PageSetup ShopPage() {
    // Offers never run out: built once per visit; prices are checked when an offer opens.
    return {.name = "Shop", .caption = "SHOP", .icon = "icon_shop", .order = 10, .build = BuildShop, .shows = {}};
}

}  // namespace Ui::MainMenu::Shop
