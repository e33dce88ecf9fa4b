#include "game/ui/mainmenu/shop/ShopPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/widgets/Build.h"

namespace Ui::MainMenu::Shop {
using namespace ::Ui::Widgets;

namespace {
void Build(PageContext& ctx) {
    MakePageTitle(ctx.content, {.title = "SHOP", .subtitle = "Coins, gems and chests"});
    const struct {
        const char* icon;
        const char* label;
    } offers[] = {{"icon_coin", "COINS"}, {"icon_gem", "GEMS"}, {"icon_chest", "CHESTS"}, {"icon_skill", "SKILL CARDS"}};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -250 : 250;
        float y = 260 - (i / 2) * 520;
        auto* p = MakePanel(ctx.content, {.name = "Offer" + std::to_string(i), .pos = {x, y}, .box = {460, 460}});
        MakeImage(p->gameObject(), {.name = "Icon", .sprite = offers[i].icon, .pos = {0, 50}, .box = {220, 220}});
        MakeText(p->gameObject(), {.name = "Label", .text = offers[i].label, .size = Theme::Font::Label, .bold = true,
                                   .pos = {0, -140}, .box = {420, 80}});
    }
}
}  // namespace

PageSetup ShopPage() {
    return {.name = "Shop", .caption = "SHOP", .icon = "icon_shop", .order = 10, .build = Build, .shows = {}};
}

}  // namespace Ui::MainMenu::Shop
