/*
 * Shows the raids tab as a boss picture and one line of text that says raids are open or names the
 * stage that unlocks them. The shell calls Build with ctx.unlocked already worked out from the
 * rule in the setup.
 */
#include "game/ui/mainmenu/raid/RaidPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/widgets/Build.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::Raid {
using namespace ::Ui::Widgets;
namespace Palette = ::Ui::Theme::Palette;

namespace {
void Build(Ui::MainMenu::PageContext& ctx) {
    MakePageTitle(ctx.content, {.title = "RAIDS", .subtitle = "Face a boss alone"});
    auto* p = MakePanel(ctx.content, {.name = "Raid", .pos = {0, 100}, .box = {900, 700}});
    MakeImage(p->gameObject(), {.name = "Boss", .sprite = "icon_raid", .pos = {0, 90}, .box = {320, 320}});
    MakeText(p->gameObject(), {.name = "Info", .text = ctx.unlocked ? "Boss raids are open" : "Unlocks after stage " + std::to_string(UnlockAfterStage),
                               .size = Theme::Font::Label, .color = ctx.unlocked ? Palette::Gold : Palette::Muted,
                               .pos = {0, -190}, .box = {820, 80}});
}
}  // namespace

// The unlock rule is strict: if UnlockAfterStage were 10, a highest level of 10 stays locked and
// 11 opens the page.
Ui::MainMenu::PageSetup RaidPage() {
    return {.name = "Raids",
            .caption = "RAIDS",
            .icon = "icon_raid",
            .order = 60,
            .build = Build,
            .unlocked = [] { return UserData::UserDataBase::GetStageHighestLevel() > UnlockAfterStage; }};
}

}  // namespace Ui::Raid
