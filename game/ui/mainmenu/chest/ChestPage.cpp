/*
 * Describes the chests tab for the menu and builds its content: a title, a grid of large slots and
 * a hint line. ChestPage only hands out the setup, with Build as the function that fills the
 * page's context. MakeChestSlots asks for the tooltip overlay along with the slots, because a
 * slot's tap looks the tooltip up and does nothing without one.
 */
#include "game/ui/mainmenu/chest/ChestPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/chest/ChestToolTip.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Chest {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;

namespace {
void Build(Ui::MainMenu::PageContext& ctx) {
    MakePageTitle(ctx.content, {.title = "CHESTS", .subtitle = "Start a timer; one chest opens at a time"});
    auto* area = Engine::Ui::MakeRect(ctx.content, "ChestSlots", {0, 20}, {1000, 1000})->gameObject();
    // Two columns of 440 and a gap of 40 take 920 of the area's 1000.
    MakeChestSlots(ctx, area, {.name = "ChestPageSlot", .slot = {440, 440}, .gap = 40, .columns = 2});
    MakeText(ctx.content, {.name = "Hint", .text = "Watch an advert for 30 minutes off, or open now for gems",
                           .size = Font::Body, .color = Palette::Muted, .pos = {0, -580}, .box = {1000, 70}});
}
}  // namespace

ChestView* MakeChestSlots(Ui::MainMenu::PageContext& ctx, Engine::GameObject* parent, const ChestViewSetup& setup) {
    ctx.Overlay("ChestToolTip", [](Engine::GameObject* layer) { return MakeChestToolTip(layer)->gameObject(); });
    return MakeChestView(parent, setup);
}

Ui::MainMenu::PageSetup ChestPage() {
    return {.name = "Chests", .caption = "CHESTS", .icon = "icon_chest", .order = 40, .build = Build};
}

}  // namespace Ui::Chest
