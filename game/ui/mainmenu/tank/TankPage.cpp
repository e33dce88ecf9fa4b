#include "game/ui/mainmenu/tank/TankPage.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/ResourcesLoadController.h"
#include "game/ui/mainmenu/tank/TankPreview.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::TankMenu {
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
void Build(Ui::MainMenu::PageContext& ctx) {
    Engine::GameObject* page = ctx.content;
    MakePageTitle(page, {.title = "TANKS", .subtitle = "Level up your tanks with experience and coins"});
    auto& tanks = UserData::UserDataBase::GetAllTank();
    int chosen = UserData::UserDataBase::GetCurrentTankId();
    auto table = Manager::ResourcesLoadController::GetTankAssetCollection().data;
    int row = 0;
    for (auto& info : table) {
        int id = info.id;
        float y = 420 - row++ * 300.0f;
        auto* p = MakePanel(page, {.name = "Tank" + std::to_string(id), .pos = {0, y}, .box = {960, 270},
                                   .look = id == chosen ? Look::Panel : Look::PanelDark});
        auto it = std::find_if(tanks.begin(), tanks.end(), [id](auto& e) { return e.Id == id; });
        bool owned = it != tanks.end();
        if (owned)
            MakeTankPreview(p->gameObject(), "Picture", id, {-340, 0}, 150);
        else
            MakeImage(p->gameObject(), {.name = "Picture", .sprite = Look::Lock, .pos = {-340, 0}, .box = {160, 160}});
        MakeText(p->gameObject(), {.name = "Name", .text = info.tankName, .size = Font::Choice, .bold = true,
                                   .pos = {40, 60}, .box = {560, 70}, .align = Engine::TextAnchor::MiddleLeft});
        std::string state = owned ? "Level " + std::to_string(it->Level) + (id == chosen ? "  -  IN USE" : "")
                                  : "Unlocks at stage " + std::to_string(info.levelUnlock);
        MakeText(p->gameObject(), {.name = "Info", .text = state, .color = owned ? Palette::Gold : Palette::Muted,
                                   .pos = {40, -10}, .box = {560, 56}, .align = Engine::TextAnchor::MiddleLeft});
        MakeText(p->gameObject(), {.name = "About", .text = info.description, .size = Font::Fine,
                                   .color = Palette::Muted, .pos = {60, -80}, .box = {600, 80},
                                   .align = Engine::TextAnchor::UpperLeft});
    }
}
}  // namespace

Ui::MainMenu::PageSetup TankPage() {
    return {.name = "Tanks", .caption = "TANKS", .icon = "icon_tank", .order = 50, .build = Build};
}

}  // namespace Ui::TankMenu
