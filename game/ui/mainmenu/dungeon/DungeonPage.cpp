/*
 * Sets up the raids tab of the main menu: its registration data and the function that builds its
 * content. A locked tab gets only a notice with the stage needed. An unlocked one gets its popups
 * as overlays, has them linked to the raid panel, and then receives the raid group in the page
 * itself. The overlays outlive a rebuild while the group does not, so the links are set again on
 * each build.
 */
#include "game/ui/mainmenu/dungeon/DungeonPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PageView.h"
#include "game/ui/mainmenu/dungeon/DungeonViews.h"
#include "game/ui/mainmenu/dungeon/DungeonRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::DungeonMenu {
using namespace ::Ui::Widgets;
using Engine::GameObject;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
void BuildLocked(GameObject* page) {
    auto* p = MakePanel(page, {.name = "RaidLocked", .pos = {0, 120}, .box = {900, 800}});
    MakeImage(p->gameObject(), {.name = "Lock", .sprite = Look::Lock, .pos = {0, 140}, .box = {300, 300}});
    MakeText(p->gameObject(), {.name = "Info", .text = "Raids open at stage " + std::to_string(UnlockAtStage),
                               .size = Font::Message, .bold = true, .color = Palette::Gold, .pos = {0, -100},
                               .box = {840, 90}});
    // The stage is read once while building; the text follows the save because the page is built
    // again when the Data document changes.
    const int stage = UserData::UserDataBase::GetStageHighestLevel();
    MakeText(p->gameObject(), {.name = "Progress",
                               .text = "You are at stage " + std::to_string(stage) +
                                       ".\nBeat the bosses of the campaign,\nthen face them alone for chests.",
                               .size = Font::Body, .color = Palette::Muted, .pos = {0, -250}, .box = {840, 180}});
}

void Build(Ui::MainMenu::PageContext& ctx) {
    MakePageTitle(ctx.content, {.title = "RAIDS", .subtitle = "Face a boss alone"});
    if (!ctx.unlocked) {
        BuildLocked(ctx.content);
        return;
    }
    // The popups stay across rebuilds; the panel's own popups open over it.
    auto* panelObject = ctx.Overlay("RaidPanel", [](GameObject* layer) { return MakeDungeonPanel(layer)->gameObject(); });
    auto* detail = ctx.Overlay("RaidDetail", [](GameObject* layer) { return MakeDetailBossDungeon(layer)->gameObject(); });
    auto* extra = ctx.Overlay("RaidExtra", [](GameObject* layer) { return MakeExtraDungeon(layer)->gameObject(); });
    // Dungeon::HandleToDungeon opens this notice when a skill place is still empty.
    auto* skillNotice = ctx.Overlay("RaidSkillNotification", [](GameObject* layer) {
        return MakeNotice(layer, {.name = "RaidSkillNotification",
                                  .message = "Equip a skill in every place\nbefore you start a raid!"})
            ->gameObject();
    });
    // An overlay or component that cannot be found leaves a null link. The panel's handlers test
    // these links before using them.
    if (auto* panel = panelObject ? panelObject->GetComponent<Dungeon>() : nullptr) {
        panel->detailBossDungeon = detail ? detail->GetComponent<DetailBossDungeon>() : nullptr;
        panel->extraDungeon = extra ? extra->GetComponent<ExtraDungeon>() : nullptr;
        panel->skillNotification = skillNotice ? skillNotice->GetComponent<Ui::Popup>() : nullptr;
        panel->pageView = ctx.pages;
        // A negative index makes HandleToDungeon skip the page change, so the notice can still
        // appear.
        panel->skillPage = ctx.PageIndexOf("Skills");
    }
    // Made anew on each build, so the daily check in its Awake runs each time too.
    MakeDungeonGroup(ctx.content);
}
}  // namespace

// The unlock and notice entries are functions, so they answer from the save at the moment they are
// asked.
Ui::MainMenu::PageSetup DungeonPage() {
    // Built again when the save changes (the stage may unlock it); the raid
    // document is left out, as the group's own check writes it.
    return {.name = "Raids",
            .caption = "RAIDS",
            .icon = "icon_raid",
            .order = 60,
            .build = Build,
            .unlocked = [] { return RaidsUnlocked(); },
            .shows = {UserData::Document::Data},
            .notice = [] { return FreeRaidLeft(); }};
}

}  // namespace Ui::DungeonMenu
