/*
 * Describes the map tab to the menu: building it puts the milestone popup on an overlay and the
 * campaign view in the page, and its notice follows whether a reached milestone is still
 * unclaimed.
 */
#include "game/ui/mainmenu/campaign/CampaignPages.h"

#include "engine/core/GameObject.h"
#include "game/ui/mainmenu/campaign/CampaignView.h"

namespace Ui::Campaign {
using ::Ui::MainMenu::PageContext;
using Engine::GameObject;

namespace {
void BuildMap(PageContext& ctx) {
    ctx.Overlay("LevelProgressClaim", [](GameObject* layer) { return MakeLevelProgressClaimView(layer); });
    BuildCampaignView(ctx.content);
}
}  // namespace

Ui::MainMenu::PageSetup MapPage() {
    // Built once per visit; the view refreshes its milestones itself.
    return {.name = "Map", .caption = "MAP", .icon = "icon_map", .order = 70, .build = BuildMap, .shows = {},
            .notice = [] { return AnyMilestoneToClaim(); }};
}

}  // namespace Ui::Campaign
