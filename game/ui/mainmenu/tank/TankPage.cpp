/*
 * Builds the tank tab and describes it to the menu shell. TankPage returns a PageSetup whose build
 * function lays out the detail panel, the two tile rows and the locked-tank popup. The controller
 * sits on the detail panel, and Build stores the widgets it has to change in the controller's
 * public fields. Init comes last, because it works on those fields. The notice callback goes
 * straight to the upgrade rule and needs no built page.
 */
#include "game/ui/mainmenu/tank/TankPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/mainmenu/tank/TankItem.h"
#include "game/ui/mainmenu/tank/TankLockInfoView.h"
#include "game/ui/mainmenu/tank/TankMenuController.h"
#include "game/ui/mainmenu/tank/TankRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/ProgressBar.h"

namespace Ui::TankMenu {
using namespace ::Ui::Widgets;
using Engine::GameObject;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
// Replaces the controller's default tile size on this page. Its height is also the height of both
// tile rows below, so a taller tile also needs new row and label positions.
constexpr Engine::Vec2 kTile{180, 190};

/// One stat line of the detail area: label, this level's value, an arrow, the next level's value.
StatInfoView MakeStatRow(GameObject* panel, const std::string& label, float y) {
    // The label names the four objects as well as showing as text, so each row in a panel needs
    // its own label to keep the names apart.
    StatInfoView v;
    MakeText(panel, {.name = label + "Label", .text = label, .size = Font::Row, .color = Palette::Muted,
                     .pos = {-50, y}, .box = {260, 60}, .align = Engine::TextAnchor::MiddleLeft});
    // Right-aligned here and left-aligned for the next level, so both numbers hug the arrow
    // whatever their length. The value box ends at 170 + 80 = 250, the arrow spans 260 to 300 and
    // the next value starts at 390 - 80 = 310.
    v.current = MakeText(panel, {.name = label + "Current", .text = "", .size = Font::Row, .bold = true,
                                 .pos = {170, y}, .box = {160, 60}, .align = Engine::TextAnchor::MiddleRight});
    v.isIncrease = MakeImage(panel, {.name = label + "Increase", .sprite = "ui_arrow", .pos = {280, y},
                                     .box = {40, 40}, .color = Palette::Good})->gameObject();
    v.next = MakeText(panel, {.name = label + "Next", .text = "", .size = Font::Row, .bold = true, .pos = {390, y},
                              .box = {160, 60}, .align = Engine::TextAnchor::MiddleLeft});
    return v;
}

// The text starts at -190 - 300 = -490, which is 10 units inside the left edge of the 1000-wide
// tile rows.
GameObject* MakeRowLabel(GameObject* page, const std::string& name, const std::string& text, float y) {
    return MakeText(page, {.name = name, .text = text, .size = Font::Section, .bold = true, .color = Palette::Gold,
                           .pos = {-190, y}, .box = {600, 60}, .align = Engine::TextAnchor::MiddleLeft})
        ->gameObject();
}

// Fills the controller step by step. A widget that the controller changes later must be stored in
// its field here, while fixed labels and icons are made and left alone.
void Build(Ui::MainMenu::PageContext& ctx) {
    GameObject* page = ctx.content;
    MakePageTitle(page, {.title = "TANKS", .subtitle = "Level up your tanks with experience and coins"});

    // Centred at 205 with a height of 690, the panel reaches down to -140. The first row heading
    // starts at -155, so a taller panel would run into it.
    auto* detail = MakePanel(page, {.name = "TankChoose", .pos = {0, 205}, .box = {1000, 690}});
    GameObject* d = detail->gameObject();
    auto* c = d->AddComponent<TankMenuController>();
    c->tileSize = kTile;
    c->tileGap = 16;
    c->iconTank = MakeTankItem(d, {.name = "IconTank", .pos = {-330, 120}, .box = {280, 300}});
    // This tile pictures the chosen tank and is not itself a choice, so its click is switched off.
    c->iconTank->click->interactable = false;
    c->tankName = MakeText(d, {.name = "TankName", .text = "", .size = Font::Choice, .bold = true,
                               .color = Palette::Gold, .pos = {200, 285}, .box = {560, 70}});

    auto& info = c->infoView;
    // The stat rows get no colour of their own here. The two colours travel with the view data for
    // the controller to apply.
    info.canIncrease = Palette::Good;
    info.notIncrease = Palette::Muted;
    info.expInfoView.currentLevel = MakeText(d, {.name = "CurrentLevel", .text = "", .size = Font::Row, .bold = true,
                                                 .pos = {90, 218}, .box = {240, 60}});
    MakeImage(d, {.name = "LevelArrow", .sprite = "ui_arrow", .pos = {230, 218}, .box = {40, 40}});
    info.expInfoView.nextLevel = MakeText(d, {.name = "NextLevel", .text = "", .size = Font::Row, .bold = true,
                                              .color = Palette::Good, .pos = {370, 218}, .box = {220, 60}});
    // The four stat rows are 58 units apart (150, 92, 34, -24). A further row at that step would
    // land at -82, on top of the experience bar at -95.
    info.attackInfoView = MakeStatRow(d, "ATTACK", 150);
    // Seconds between two shots: the lower, the faster the tank fires.
    info.attackSpeedInfoView = MakeStatRow(d, "RELOAD", 92);
    info.hpInfoView = MakeStatRow(d, "HEALTH", 34);
    info.powerInfoView = MakeStatRow(d, "POWER", -24);
    MakeText(d, {.name = "ExpLabel", .text = "EXP", .size = Font::Small, .bold = true, .color = Palette::Muted,
                 .pos = {-440, -95}, .box = {100, 44}});
    // The bar spans -370 to 450, which leaves 20 units after the EXP label's box ending at -390.
    info.expInfoView.expSlider = MakeProgressBar(d, {.name = "ExpSlider", .pos = {40, -95}, .box = {820, 48}});
    c->powerNote = MakeText(d, {.name = "PowerNote", .text = "", .size = Font::Small, .color = Palette::Muted,
                                .pos = {0, -150}, .box = {940, 50}});

    auto* use = MakeButton(d, {.name = "UseButton", .sprite = Look::Confirm, .label = "select",
                               .labelSize = Font::Choice, .pos = {-230, -255}, .box = {380, 130}});
    c->useButton = use;
    MarkControl(use->gameObject(), Controls::Use);
    // Keeps the button's own label, so that its wording can change with the shown tank without
    // rebuilding the button.
    c->useText = LabelOf(use);
    // Made without a label, since its face has two lines: the caption at 28 above the centre, the
    // coin icon and price at 22 below it.
    auto* upgrade = MakeButton(d, {.name = "UpgradeButton", .sprite = Look::Action, .pos = {230, -255},
                                   .box = {380, 130}});
    c->upgradeButton = upgrade;
    MarkControl(upgrade->gameObject(), Controls::Upgrade);
    MakeText(upgrade->gameObject(), {.name = "Caption", .text = "UPGRADE", .size = Font::Small, .bold = true,
                                     .pos = {0, 28}, .box = {360, 44}});
    MakeImage(upgrade->gameObject(), {.name = "CoinIcon", .sprite = "icon_coin", .pos = {-70, -22}, .box = {48, 48}});
    c->coinText = MakeText(upgrade->gameObject(), {.name = "CoinText", .text = "", .size = Font::Row, .bold = true,
                                                   .pos = {30, -22}, .box = {220, 56}});
    // At 420 x 170 the ring stands out 20 units on each side of the 380 x 130 button.
    auto* shine = MakeImage(upgrade->gameObject(), {.name = "VfxShine", .sprite = "ui_ring", .box = {420, 170},
                                                    .color = Palette::Gold});
    c->vfxShine = shine->gameObject();
    // The mark overlaps the button's top right corner: its right edge is at 196 against the
    // button's 190, its top at 76 against 65.
    auto* notice = MakeImage(upgrade->gameObject(), {.name = "CanUpgradeNotice", .sprite = "ui_circle",
                                                     .pos = {170, 50}, .box = {52, 52}, .color = Palette::Danger});
    MakeText(notice->gameObject(), {.name = "Mark", .text = "!", .size = Font::CardName, .bold = true, .box = {52, 52}});
    c->canUpgradeNotice = notice->gameObject();

    MakeRowLabel(page, "OwnedLabel", "YOUR TANKS", -185);
    // An empty parent for the owned tiles. With this tile size and gap, five tiles in a line take
    // 5 * 180 + 4 * 16 = 964 of the 1000 units.
    c->collectedSpawn = Engine::Ui::MakeRect(page, "TankCollected", {0, -305}, {1000, kTile.y})->gameObject();
    MakeRowLabel(page, "LockedLabel", "LOCKED", -435);
    c->lockSpawn = Engine::Ui::MakeRect(page, "TankLocked", {0, -545}, {1000, kTile.y})->gameObject();
    GameObject* popup = ctx.Overlay("TankLockInfo", [](GameObject* layer) {
        return MakeTankLockInfoView(layer)->gameObject();
    });
    // Without a popup object the field stays null, and Init still runs.
    c->tankLockInfoView = popup ? popup->GetComponent<TankLockInfoView>() : nullptr;
    // Must stay after every assignment above: it builds the lists under the two spawn parents and
    // wires the buttons stored here.
    c->Init();
}
}  // namespace

// Only describes the page; no widget exists until the build function is called. The notice is
// worked out anew from the player's data at each call.
Ui::MainMenu::PageSetup TankPage() {
    // Built once per visit of the menu; the controller follows the documents itself.
    return {.name = "Tanks",
            .caption = "TANKS",
            .icon = "icon_tank",
            .order = 50,
            .build = Build,
            .shows = {},
            .notice = [] { return CanUpgradeAnyTank(); }};
}

}  // namespace Ui::TankMenu
