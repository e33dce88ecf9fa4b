/*
 * Builds the menu's battle tab from the stage design data and the player's saved progress.
 * BattlePage hands the menu a description whose build function is BuildBattle, which lays out the
 * page and calls the smaller builders for the level bar, the chest slots and the play button. The
 * stage shown is read once, while the page is built. The play button is built last because it
 * needs the notice popup, and its StageLevelView decides what a tap does.
 */
#include "game/ui/mainmenu/home/HomePage.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/LevelConfig.h"
#include "game/ui/mainmenu/chest/ChestPage.h"
#include "game/ui/battle/LevelView.h"
#include "game/ui/mainmenu/home/StageLevelView.h"
#include "game/ui/mainmenu/tank/TankPreview.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/ButtonShapeSetting.h"
#include "game/ui/widgets/Popups.h"
#include "game/ui/widgets/ScaleButton.h"
#include "game/userdata/UserDataBase.h"
#include "game/ui/mainmenu/chest/ChestTimeView.h"

namespace Ui::Home {
using namespace ::Ui::Widgets;
using ::Ui::MainMenu::PageContext;
using Engine::GameObject;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
int StageCount() {
    return static_cast<int>(Collection::LevelDesignCollection::Get().data.size());
}

// The slots themselves come from MakeChestSlots; this adds the panel and title around them and
// gives each slot a control id from its index, counted from 0.
void BuildChestSlots(PageContext& ctx) {
    auto* chests = MakePanel(ctx.content, {.name = "Chests", .pos = {0, 40}, .box = {1000, 300}, .look = Look::PanelDark,
                                           .anchor = {0.5f, 0}});
    MakeText(chests->gameObject(), {.name = "Label", .text = "CHESTS", .size = Font::Caption, .bold = true,
                                    .color = Palette::Gold, .pos = {0, 120}, .box = {900, 50}});
    auto* row = Engine::Ui::MakeRect(chests->gameObject(), "ChestView", {0, -20}, {960, 210})->gameObject();
    auto* slots = Ui::Chest::MakeChestSlots(ctx, row, {.slot = {210, 210}, .gap = 25});
    for (size_t i = 0; i < slots->chestTimeViews.size(); ++i)
        MarkControl(slots->chestTimeViews[i]->gameObject(), Ui::Chest::Controls::BattleSlot(static_cast<int>(i)));
}

/// The tank in use's level and experience, under the stage count.
void BuildLevelView(GameObject* page) {
    auto* panel = MakePanel(page, {.name = "LevelView", .pos = {0, -500}, .box = {560, 76}, .look = Look::PanelDark,
                                   .anchor = {0.5f, 1}});
    GameObject* p = panel->gameObject();
    auto* view = p->AddComponent<Ui::Battle::LevelView>();
    MakeText(p, {.name = "Lv", .text = "LV", .size = Font::Small, .bold = true, .color = Palette::Muted,
                 .pos = {-235, 0}, .box = {70, 60}});
    view->currentLevel = MakeText(p, {.name = "CurrentLevel", .size = Font::Row, .bold = true, .color = Palette::Gold,
                                      .pos = {-180, 0}, .box = {80, 60}});
    view->levelStatus = MakeSliderBar(p, {.name = "LevelStatus", .pos = {70, 0}, .box = {380, 36}});
    view->levelExp = MakeText(view->levelStatus->gameObject(), {.name = "LevelExp", .size = Font::Fine, .bold = true,
                                                                .box = {380, 40}});
    // Called last because it needs the texts and the bar assigned above; CurrentLevel and LevelExp
    // are created without any text of their own.
    view->SetView();
}

// `notice` may be null; StageLevelView checks it before showing it.
void BuildPlayButton(PageContext& ctx, Ui::Popup* notice) {
    auto* play = MakeButton(ctx.content, {.name = "PlayButton", .sprite = Look::Action, .label = "PLAY",
                                          .labelSize = Font::Title, .pos = {0, -290}, .box = {560, 180}});
    MarkControl(play->gameObject(), Controls::Play);
    play->gameObject()->AddComponent<ButtonShapeSetting>();
    // A shine sweeping across the pulsing button, clipped to the part of it inside its
    // rounded ends (their radius is 50 units), so it never shows past the edge.
    auto* shineClip = Engine::Ui::MakeRect(play->gameObject(), "ShineArea", {0, -6}, {460, 150});
    shineClip->gameObject()->AddComponent<Engine::Ui::RectMask>();
    // Starts out of sight: its right edge is at -340 + 35 = -305, while the clip area's left edge
    // is at -230.
    auto* shine = MakeImage(shineClip->gameObject(), {.name = "Shine", .sprite = "shine", .pos = {-340, 0},
                                                      .box = {70, 170}});
    auto* pulse = play->gameObject()->AddComponent<ScaleButton>();
    pulse->targetScale = {1.06f, 1.06f};
    pulse->duration = 0.9f;
    pulse->vfxShine = Engine::Ui::RectOf(shine->gameObject());
    // The view wakes inside AddComponent, before startLevel is assigned below, so its Awake finds
    // the button on this same object. It must therefore be added to the button's own object, or
    // the tap would not be wired and the check for remaining stages would not run.
    auto* view = play->gameObject()->AddComponent<Ui::MainMenu::StageLevelView>();
    view->startLevel = play;
    view->pageView = ctx.pages;
    view->skillNotification = notice;
    // Looked up by name, so the notice still turns to the skills page if the order of the pages
    // changes; it replaces the view's default index.
    view->skillPage = ctx.PageIndexOf("Skills");
    if (!play->interactable) {  // every stage is done (the view checked when it woke)
        if (auto* img = play->GetComponent<Engine::Ui::Image>()) img->sprite = Look::Disabled;
        if (auto* label = LabelOf(play)) label->SetText("ALL CLEAR");
    }
}

void BuildBattle(PageContext& ctx) {
    GameObject* page = ctx.content;
    int total = StageCount();
    // The stage to play next, counted from 1, so the number of cleared stages is one less.
    int stage = UserData::UserDataBase::GetStageHighestLevel();
    MakeImage(page, {.name = "Hills", .sprite = "hill", .pos = {0, -130}, .box = {1080, 300}});
    auto* badge = MakeImage(page, {.name = "StageBadge", .sprite = "stage_badge", .pos = {0, -40}, .box = {380, 380},
                                   .anchor = {0.5f, 1}});
    MakeText(badge->gameObject(), {.name = "Caption", .text = "STAGE", .size = Font::Lead, .bold = true,
                                   .color = Palette::Muted, .pos = {0, 60}, .box = {300, 70}});
    // Held within the existing stages: with 50 stages all cleared the saved value is 51 and the
    // badge shows 50. The inner max keeps the badge at 1 or lower, never 0 from an empty stage
    // list, when no stages are loaded.
    MakeText(badge->gameObject(), {.name = "Number", .text = std::to_string(std::min(stage, std::max(total, 1))),
                                   .size = Font::Hero, .bold = true, .pos = {0, -30}, .box = {300, 150}});
    // With 50 stages, a saved value of 1 gives "0 / 50" and a value of 51 gives "50 / 50"; the min
    // keeps the first number from passing the total.
    MakeText(page, {.name = "Progress",
                    .text = std::to_string(std::min(stage - 1, total)) + " / " + std::to_string(total) +
                            " stages cleared",
                    .color = Palette::Muted, .pos = {0, -440}, .box = {900, 60}, .anchor = {0.5f, 1}});
    Ui::TankMenu::MakeTankPreview(page, "Tank", UserData::UserDataBase::GetCurrentTankId(), {0, 20}, 230);
    BuildLevelView(page);
    BuildChestSlots(ctx);

    // The notice is built on an overlay layer instead of the page content. The builder returns the
    // game object, so the Popup has to be fetched from it again below.
    auto* notice = ctx.Overlay("SkillNotification", [](GameObject* layer) {
        return MakeNotice(layer, {.name = "SkillNotification",
                                  .message = "Equip a skill in every place\nbefore you start the battle!"})
            ->gameObject();
    });
    BuildPlayButton(ctx, notice ? notice->GetComponent<Ui::Popup>() : nullptr);
}

}  // namespace

// Only describes the page; no widget exists until the menu calls build with a context.
Ui::MainMenu::PageSetup BattlePage() {
    return {.name = "Battle", .caption = "BATTLE", .icon = "icon_battle", .order = 30, .home = true,
            .build = BuildBattle};
}

}  // namespace Ui::Home
