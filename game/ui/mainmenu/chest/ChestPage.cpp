#include "game/ui/mainmenu/chest/ChestPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Chest {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
void Build(Ui::MainMenu::PageContext& ctx) {
    MakePageTitle(ctx.content, {.title = "CHESTS", .subtitle = "Chests won in battle open on their timers"});
    auto& owned = UserData::UserDataBase::GetChestCollect().Chest;
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0) ? -250 : 250;
        float y = 260 - (i / 2) * 520;
        auto* p = MakePanel(ctx.content, {.name = "Slot" + std::to_string(i), .pos = {x, y}, .box = {460, 460},
                                          .look = Look::PanelDark});
        if (i < static_cast<int>(owned.size())) {
            const char* kind = Collection::ToString(owned[i].ChestType);
            MakeImage(p->gameObject(), {.name = "Chest", .sprite = kind, .pos = {0, 40}, .box = {260, 260}});
            MakeText(p->gameObject(), {.name = "Kind", .text = std::string(kind) + " Chest", .size = Font::Section,
                                       .bold = true, .pos = {0, -150}, .box = {420, 70}});
        } else {
            MakeImage(p->gameObject(), {.name = "Lock", .sprite = Look::Lock, .pos = {0, 40}, .box = {160, 160}});
            MakeText(p->gameObject(), {.name = "Empty", .text = "Empty slot", .size = Font::Subtitle,
                                       .color = Palette::Muted, .pos = {0, -150}, .box = {420, 70}});
        }
    }
}
}  // namespace

Ui::MainMenu::PageSetup ChestPage() {
    return {.name = "Chests", .caption = "CHESTS", .icon = "icon_chest", .order = 40, .build = Build};
}

}  // namespace Ui::Chest
