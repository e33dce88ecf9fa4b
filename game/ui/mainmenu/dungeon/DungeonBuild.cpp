// Builds the raid group, the raid panel and its popups.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/DungeonConfig.h"
#include "game/ui/mainmenu/dungeon/DungeonViews.h"
#include "game/ui/mainmenu/dungeon/DungeonRules.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/ui/widgets/ProgressBar.h"

namespace Ui::DungeonMenu {
using namespace ::Ui::Widgets;
using Engine::GameObject;
using Engine::TextAnchor;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;
namespace Look = ::Ui::Theme::Look;

namespace {
/// A boss picture on its tile background.
Engine::Ui::Image* BossPicture(GameObject* parent, const char* name, Engine::Vec2 pos, float size,
                               Engine::Ref<Engine::Ui::Image>* background) {
    // The tile background is the parent of the picture, so the two move and hide together. The
    // picture takes 0.8 of the tile: a size of 340 gives a 272 box, and 220 gives 176. Both start
    // with the "lock" art until a view sets the raid's own.
    auto* bg = MakeImage(parent, {.name = name, .sprite = BackgroundOf("lock"), .pos = pos, .box = {size, size},
                                  .sliced = true});
    // The background leaves through the optional out parameter because the return value is already
    // used for the picture; null is accepted.
    if (background) *background = bg;
    return MakeImage(bg->gameObject(), {.name = "Icon", .sprite = IconOf("lock"), .box = {size * 0.8f, size * 0.8f}});
}
}  // namespace

// Builds the group into the page's content and hands every widget that changes to the DungeonGroup
// component. The headings and the back of the ring are not handed over, as nothing rewrites them
// later.
DungeonGroup* MakeDungeonGroup(GameObject* page) {
    auto* panel = MakePanel(page, {.name = "DungeonGroup", .pos = {0, 50}, .box = {980, 940}});
    GameObject* p = panel->gameObject();
    // Built inactive, so the group wakes (and runs its check) with every field set.
    p->SetActive(false);
    // BossPicture fills this in, and it is passed on to the group with the other fields below.
    Engine::Ref<Engine::Ui::Image> background;
    Engine::Ui::Image* icon = BossPicture(p, "RaidBoss", {0, 240}, 340, &background);
    auto* name = MakeText(p, {.name = "RaidName", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                              .pos = {0, 15}, .box = {900, 90}});
    MakeText(p, {.name = "TodayLabel", .text = "TODAY'S RAIDS", .size = Font::Section, .bold = true,
                 .color = Palette::Muted, .pos = {-180, -85}, .box = {520, 60}});
    // The bar's own label is off because the count is written in the separate text below it;
    // ShowCount updates the two together.
    auto* bar = MakeProgressBar(p, {.name = "CountRaid", .pos = {-180, -150}, .box = {520, 48}, .label = false});
    auto* count = MakeText(p, {.name = "CountText", .size = Font::Amount, .bold = true, .pos = {-180, -205},
                               .box = {520, 70}});
    // The back ring and the fill share one position and box, so the part of the fill that has run
    // out shows the back ring in its place.
    MakeImage(p, {.name = "TimeRing", .sprite = "raid_ring_back", .pos = {300, -150}, .box = {220, 220}});
    auto* ring = MakeImage(p, {.name = "TimeCooldown", .sprite = "raid_ring_fill", .pos = {300, -150}, .box = {220, 220}});
    // The countdown is drawn through fillAmount, which needs the Filled type. ShowCountdown sets
    // it to remaining over total time, so 0.5 leaves half of the circle.
    ring->type = Engine::Ui::Image::Type::Filled;
    ring->fillMethod = Engine::FillMethod::Radial360;
    auto* caption = MakeText(p, {.name = "TimeCaption", .size = Font::Fine, .color = Palette::Muted,
                                 .pos = {300, -115}, .box = {200, 40}});
    auto* time = MakeText(p, {.name = "TimeText", .size = Font::Section, .bold = true, .pos = {300, -165},
                              .box = {200, 60}});
    auto* rule = MakeText(p, {.name = "RuleText", .size = Font::Fine, .color = Palette::Muted, .pos = {0, -275},
                              .box = {900, 50}});
    auto* open = MakeButton(p, {.name = "OpenRaidsButton", .sprite = Look::Action, .label = "OPEN RAIDS",
                                .labelSize = Font::Message, .pos = {0, -385}, .box = {560, 140}});
    MarkControl(open->gameObject(), Controls::OpenRaids);
    // The panel is looked up at each tap rather than captured, since it is built apart from this
    // group and later in the menu's life may be a different object. With no panel registered the
    // tap does nothing.
    open->onClick.Subscribe([] {
        if (auto* panel = Dungeon::Instance()) panel->Active();
    });

    // Fields added to DungeonGroup have to be assigned between here and the activation below,
    // because its first check runs on waking and writes straight into these widgets.
    auto* group = p->AddComponent<DungeonGroup>();
    group->iconBoss = icon;
    group->backgroundBoss = background;
    group->raidName = name;
    group->countRaidView = bar;
    group->textCount = count;
    group->textRule = rule;
    group->imgTimeCooldown = ring;
    group->textTimeCooldown = time;
    group->textTimeCaption = caption;
    group->openDungeonButton = open;
    // Waking the group registers it and runs CheckinView, which also writes the day's raid
    // document. Building this group therefore touches the save, not only the screen.
    p->SetActive(true);
    return group;
}

// Builds the panel from the raid table alone. Which raid a tile stands for is not known yet:
// Dungeon::SettingBoss deals the raids out to the tiles when the panel is first shown.
Dungeon* MakeDungeonPanel(GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "RaidPanel", .box = {1000, 1560}});
    // The root stays inactive until the tiles, the buttons and their handlers are all in place; it
    // is switched on again just before the return.
    frame.root->SetActive(false);
    GameObject* p = frame.panel->gameObject();
    auto* panel = frame.root->AddComponent<Dungeon>();
    panel->animationTime = Theme::Motion::Popup;
    MakeText(p, {.name = "Title", .text = "BOSS RAIDS", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                 .pos = {0, 690}, .box = {800, 100}});
    MakeCloseButton(p, panel, {.pos = {440, 720}});

    // One tile per raid of the table, three in a row.
    const int raids = static_cast<int>(Collection::DungeonCollection::Get().data.size());
    // There are as many tiles as table rows, so unlocked and locked raids together find a place.
    // The tile index is only a position and must not be used as a raid id.
    for (int i = 0; i < raids; ++i) {
        // Column and row come from the remainder and the whole-number quotient by 3. Tile 0 lands
        // at (-300, 440), tile 4 at (0, 110) and tile 5 at (300, 110).
        const float x = (i % 3 - 1) * 300.0f, y = 440 - (i / 3) * 330.0f;
        auto* button = MakeButton(p, {.name = "Tile" + std::to_string(i), .sprite = Look::PanelDark, .pos = {x, y},
                                      .box = {280, 310}});
        GameObject* t = button->gameObject();
        auto* tile = t->AddComponent<BossInfo>();
        tile->targetDungeon = button;
        // The picture is the return value and the background is written directly into the tile's
        // field, so SetView can later change both sprites.
        tile->iconBoss = BossPicture(t, "Boss", {0, 30}, 220, &tile->backgroundBoss);
        tile->dungeonLevel = MakeText(t, {.name = "Level", .size = Font::Small, .bold = true, .pos = {0, -115},
                                          .box = {270, 50}});
        // The shade has the same position and box as the boss picture and is made after it, so it
        // covers the picture but leaves the level text readable. SetLock switches it on and off.
        auto* shade = MakeImage(t, {.name = "Locked", .sprite = Look::PanelDark, .pos = {0, 30}, .box = {220, 220},
                                    .color = Theme::Dungeon::Shade, .sliced = true});
        tile->lockedDungeon = shade->gameObject();
        // The frame is 12 units larger than the 280 by 310 tile each way, which leaves a 6 unit
        // border visible on every side.
        tile->choosingBoss = MakeImage(t, {.name = "Choosing", .sprite = "raid_select", .box = {292, 322},
                                           .sliced = true})->gameObject();
        tile->choosingBoss->SetActive(false);
        // The id is read from the tile at the tap, not captured as a value, because SetView
        // assigns it only after this handler is made. A locked tile is ignored here as well as
        // being made non-interactable in SetView.
        button->onClick.Subscribe(tile, [panel, tile] {
            if (tile->unlocked()) panel->HandleDungeon(tile->id);
        });
        // SettingBoss fills the tiles in this order, so the order of insertion is also the order
        // on screen: left to right, then down.
        panel->bossInfo.push_back(tile);
    }

    auto* chosen = MakePanel(p, {.name = "Chosen", .pos = {0, -330}, .box = {920, 300}, .look = Look::PanelDark});
    GameObject* c = chosen->gameObject();
    // The lock picture is a starting value; HandleDungeon replaces it, along with the name and
    // count beside it, each time a raid is chosen.
    panel->iconBoss = MakeImage(c, {.name = "BossIcon", .sprite = IconOf("lock"), .pos = {-320, 0}, .box = {220, 220}});
    panel->bossName = MakeText(c, {.name = "BossName", .size = Font::Choice, .bold = true, .color = Palette::Gold,
                                   .pos = {110, 70}, .box = {620, 70}});
    panel->countRaidView = MakeProgressBar(c, {.name = "CountRaid", .pos = {110, -10}, .box = {560, 44}, .label = false});
    panel->textCount = MakeText(c, {.name = "CountText", .size = Font::Row, .bold = true, .pos = {110, -80},
                                    .box = {560, 60}});

    panel->openDetailBoss = MakeButton(p, {.name = "DetailButton", .sprite = Look::Action, .label = "DETAILS",
                                           .labelSize = Font::Choice, .pos = {-220, -620}, .box = {400, 150}});
    panel->buttonFight = MakeButton(p, {.name = "FightButton", .label = "FIGHT", .labelSize = Font::Choice,
                                        .pos = {220, -620}, .box = {400, 150}});
    MarkControl(panel->buttonFight->gameObject(), Controls::Fight);
    // Both handlers act on the panel's current raid, so they need no id of their own and stay
    // right when another tile is chosen.
    panel->openDetailBoss->onClick.Subscribe(panel, [panel] { panel->HandleDetailBoss(); });
    panel->buttonFight->onClick.Subscribe(panel, [panel] { panel->HandleToDungeon(); });
    frame.root->SetActive(true);
    return panel;
}

// Builds the detail popup with empty texts. DetailBossDungeon::SetView fills them for one raid, so
// the same popup serves all raids.
DetailBossDungeon* MakeDetailBossDungeon(GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "RaidDetail", .box = {940, 1440}});
    frame.root->SetActive(false);
    GameObject* p = frame.panel->gameObject();
    auto* view = frame.root->AddComponent<DetailBossDungeon>();
    view->animationTime = Theme::Motion::Popup;
    view->dungeonName = MakeText(p, {.name = "Title", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                                     .pos = {0, 630}, .box = {760, 100}});
    MakeCloseButton(p, view, {.pos = {410, 660}});
    view->iconBoss = MakeImage(p, {.name = "BossIcon", .sprite = IconOf("lock"), .pos = {0, 430}, .box = {260, 260}});

    auto* info = MakePanel(p, {.name = "BossInfo", .pos = {0, 20}, .box = {860, 500}, .look = Look::PanelDark});
    GameObject* i = info->gameObject();
    // Makes one left-aligned line of the boss information. Width and alignment are fixed here so
    // the lines share a left edge; only the place, font size and height differ.
    auto line = [&](const char* name, float y, int size, float height) {
        return MakeText(i, {.name = name, .size = size, .bold = true, .pos = {0, y}, .box = {780, height},
                            .align = TextAnchor::MiddleLeft});
    };
    view->detail.bossName = line("BossName", 205, Font::Section, 60);
    view->detail.bossAtk = line("BossAtk", 140, Font::Row, 60);
    view->detail.bossAtkSpeed = line("BossAtkSpeed", 85, Font::Row, 60);
    view->detail.bossHp = line("BossHp", 30, Font::Row, 60);
    view->detail.skillName = line("SkillName", -45, Font::Row, 100);  // a skill's text may take two lines
    // Anchored to the top left, so a short description starts right under the skill line instead
    // of floating in the middle of its box.
    view->detail.bossDescription = MakeText(i, {.name = "Description", .size = Font::Fine, .color = Palette::Muted,
                                                .pos = {0, -175}, .box = {780, 120}, .align = TextAnchor::UpperLeft});

    auto* reward = MakePanel(p, {.name = "Reward", .pos = {0, -470}, .box = {860, 380}, .look = Look::PanelDark});
    GameObject* r = reward->gameObject();
    MakeText(r, {.name = "Label", .text = "REWARD", .size = Font::Section, .bold = true, .color = Palette::Gold,
                 .pos = {0, 140}, .box = {780, 60}});
    // "Silver" is only the first picture; SetView swaps it for the chest found through the raid's
    // rewardID.
    view->rewardView.icon = MakeImage(r, {.name = "ChestIcon", .sprite = "Silver", .pos = {-260, -30}, .box = {220, 220}});
    view->rewardView.chestName = MakeText(r, {.name = "ChestName", .size = Font::Row, .bold = true, .pos = {110, 50},
                                              .box = {500, 60}, .align = TextAnchor::MiddleLeft});
    MakeImage(r, {.name = "CoinIcon", .sprite = "icon_coin", .pos = {-110, -40}, .box = {64, 64}});
    // The 460 wide box centred at 165 starts at -65, just right of the coin icon, whose edge is at
    // -78. The card row below uses the same numbers, so changing one row means changing both.
    view->rewardView.goldText = MakeText(r, {.name = "Gold", .size = Font::Row, .bold = true, .pos = {165, -40},
                                             .box = {460, 60}, .align = TextAnchor::MiddleLeft});
    MakeImage(r, {.name = "CardIcon", .sprite = "icon_skill", .pos = {-110, -120}, .box = {64, 64}});
    view->rewardView.cardText = MakeText(r, {.name = "Card", .size = Font::Row, .bold = true, .pos = {165, -120},
                                             .box = {460, 60}, .align = TextAnchor::MiddleLeft});
    frame.root->SetActive(true);
    return view;
}

// Builds the popup offered once the free raids are used up. Its two buttons are enabled or
// disabled by ExtraDungeon::Active at each opening, not here.
ExtraDungeon* MakeExtraDungeon(GameObject* layer) {
    auto frame = MakePopupFrame(layer, {.name = "RaidExtra", .box = {860, 720}});
    frame.root->SetActive(false);
    GameObject* p = frame.panel->gameObject();
    auto* extra = frame.root->AddComponent<ExtraDungeon>();
    extra->animationTime = Theme::Motion::Popup;
    MakeText(p, {.name = "Title", .text = "EXTRA RAID", .size = Font::Heading, .bold = true, .color = Palette::Gold,
                 .pos = {0, 260}, .box = {700, 100}});
    MakeCloseButton(p, extra, {.pos = {380, 290}});
    MakeText(p, {.name = "Message", .text = "Today's free raids are used.\nFight once more for:", .size = Font::Row,
                 .pos = {0, 100}, .box = {760, 160}});
    // The price on the label comes from the same constant that GemOffer charges, so the two cannot
    // drift apart. The leading spaces push the number right to make room for the gem picture.
    extra->gemNavigator = MakeButton(p, {.name = "ExtraGemButton", .sprite = Look::Confirm,
                                         .label = "    " + std::to_string(ExtraRaidGems), .labelSize = Font::Choice,
                                         .pos = {-195, -150}, .box = {350, 150}});
    MakeImage(extra->gemNavigator->gameObject(), {.name = "Gem", .sprite = "icon_gem", .pos = {-70, 0}, .box = {80, 80}});
    extra->adsNavigator = MakeButton(p, {.name = "ExtraAdsButton", .sprite = Look::Action, .label = "    FREE",
                                         .labelSize = Font::Choice, .pos = {195, -150}, .box = {350, 150}});
    MakeImage(extra->adsNavigator->gameObject(), {.name = "Video", .sprite = "battle_video", .pos = {-100, 0},
                                                  .box = {80, 80}});
    // The handlers only forward the tap; GemOffer and VideoOffer test their conditions again,
    // since the state of the buttons dates from when the popup opened.
    extra->gemNavigator->onClick.Subscribe(extra, [extra] { extra->GemOffer(); });
    extra->adsNavigator->onClick.Subscribe(extra, [extra] { extra->VideoOffer(); });
    frame.root->SetActive(true);
    return extra;
}

}  // namespace Ui::DungeonMenu
