#include "game/ui/mainmenu/campaign/CampaignPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/core/ResourcesLoadController.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Campaign {
using namespace ::Ui::Widgets;
using ::Ui::MainMenu::PageContext;
using Engine::GameObject;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
void BuildMap(PageContext& ctx) {
    GameObject* page = ctx.content;
    int total = static_cast<int>(Manager::ResourcesLoadController::GetLevelDesignCollection().data.size());
    MakePageTitle(page, {.title = "CAMPAIGN", .subtitle = "Every stage you have fought"});
    int stage = UserData::UserDataBase::GetStageHighestLevel();
    auto* scroll = Engine::Ui::MakeScrollView(page, "MapScroll", {0, 40}, {1000, 1260}, true,
                                              Theme::Space::ListGap, {0.5f, 0});
    auto* content = scroll->gameObject()->FindChild("Content");
    for (int s = 1; s <= total; ++s) {
        bool done = s < stage, current = s == stage;
        auto* node = MakePanel(content, {.name = "Stage" + std::to_string(s),
                                         .box = {900, 130},
                                         .look = current ? Look::Panel : Look::PanelDark});
        MakeText(node->gameObject(), {.name = "Label",
                                      .text = "Stage " + std::to_string(s) +
                                              (s % 5 == 0 ? "  " + Theme::Colored("BOSS", Palette::Danger) : ""),
                                      .size = Font::Row, .color = current ? Palette::Gold : Palette::Ink,
                                      .pos = {-200, 0}, .box = {420, 80}, .align = Engine::TextAnchor::MiddleLeft});
        MakeText(node->gameObject(), {.name = "State", .text = done ? "CLEARED" : current ? "NEXT" : "LOCKED",
                                      .color = done ? Palette::Good : current ? Palette::Gold : Palette::Muted,
                                      .pos = {260, 0}, .box = {300, 80}, .align = Engine::TextAnchor::MiddleRight});
    }
}
}  // namespace

Ui::MainMenu::PageSetup MapPage() {
    return {.name = "Map", .caption = "MAP", .icon = "icon_map", .order = 70, .build = BuildMap};
}

}  // namespace Ui::Campaign
