/*
 * Builds the whole main menu in code: background, currency bar, seven pages, tab bar, popups and
 * play button. BuildMainMenu creates the pages first, because the tab bar, the play button and the
 * scroll lists all need them, and passes the pieces on as raw pointers. One index ties everything
 * together: the position in Tabs is also the page number, the toggle's place in its group and the
 * MenuPage value. Tabs and pages then keep each other in step through their change events.
 */
#include "game/ui/mainmenu/MainMenuBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/core/ResourcesLoadController.h"
#include "game/sound/SceneAudio.h"
#include "game/ui/Popup.h"
#include "game/ui/mainmenu/ButtonAnimator.h"
#include "game/ui/mainmenu/ButtonShapeSetting.h"
#include "game/ui/mainmenu/CurrencyView.h"
#include "game/ui/mainmenu/ExitMenu.h"
#include "game/ui/mainmenu/MenuPages.h"
#include "game/ui/mainmenu/ScaleButton.h"
#include "game/ui/mainmenu/SetParamButtonAnim.h"
#include "game/ui/mainmenu/StageLevelView.h"
#include "game/ui/mainmenu/ToggleControl.h"
#include "game/ui/mainmenu/VFXShine.h"
#include "game/ui/mainmenu/skill/SkillEquippedController.h"
#include "game/userdata/UserDataBase.h"

namespace Ui::MainMenu {
using namespace Engine;
using namespace Engine::Ui;

namespace {
constexpr float TopBarHeight = 170;
constexpr float TabBarHeight = 200;
const Color Ink = Color::RGBA(255, 255, 255);
const Color Muted = Color::RGBA(170, 182, 220);

// One entry describes both a tab and its page: the name "Shop" yields the objects "TabShop" and
// "ShopPage", so a rename changes the paths by which they can be found.
struct TabEntry {
    const char* name;
    const char* caption;
    const char* icon;
};
// In page order (MenuPage).
const TabEntry Tabs[] = {
    {"Shop", "SHOP", "icon_shop"},       {"Skills", "SKILLS", "icon_skill"}, {"Battle", "BATTLE", "icon_battle"},
    {"Chests", "CHESTS", "icon_chest"}, {"Tanks", "TANKS", "icon_tank"},    {"Raids", "RAIDS", "icon_raid"},
    {"Map", "MAP", "icon_map"},
};
// Derived from the table, so a new entry widens the page array and narrows the tabs by itself; the
// order must still follow MenuPage.
constexpr int TabCount = static_cast<int>(sizeof Tabs / sizeof Tabs[0]);
// Seven tabs share the 1080 units of width, about 154.3 each.
constexpr float TabWidth = 1080.0f / TabCount;

// Builds a background, icon and amount text, and hands the text back through out so that the
// caller can connect it to CurrencyView.
void BuildCurrencyPill(GameObject* parent, const std::string& name, const char* icon, float x, Text*& out) {
    auto* pill = MakeImage(parent, name, "pill", {x, -40}, {380, 100}, Color::White(), {0.5f, 1});
    pill->type = Image::Type::Sliced;
    // The background and icon ignore touches, so the pill does not block what lies beneath it.
    pill->raycastTarget = false;
    auto* ic = MakeImage(pill->gameObject(), "Icon", icon, {-140, 0}, {96, 96});
    ic->raycastTarget = false;
    out = MakeText(pill->gameObject(), "Amount", "0", 52, {30, 0}, {260, 90}, Ink, TextAnchor::MiddleCenter);
    out->bold = true;
}

// Builds a message popup with one OK button, which the caller can also get through okOut; null is
// accepted when it is not needed.
Popup* BuildNotice(GameObject* canvas, const std::string& name, const std::string& message, Button** okOut) {
    auto* root = MakeStretched(canvas, name);
    auto* dim = MakeImage(root->gameObject(), "Dim", "dim", {0, 0}, {1080, 1920});
    // Stretching replaces the fixed 1080 by 1920 size, so the dimming covers screens of other
    // proportions too.
    RectOf(dim->gameObject())->Stretch();
    auto* panel = MakeImage(root->gameObject(), "Panel", "panel", {0, 0}, {860, 560});
    panel->type = Image::Type::Sliced;
    auto* text = MakeText(panel->gameObject(), "Message", message, 56, {0, 80}, {760, 300}, Ink);
    text->bold = true;
    auto* ok = MakeButton(panel->gameObject(), "OkButton", "btn_green", "OK", {0, -170}, {360, 130});
    if (auto* label = ok->gameObject()->FindChild("Text"))
        if (auto* t = label->GetComponent<Text>()) t->fontSize = 56, t->bold = true;
    auto* popup = root->gameObject()->AddComponent<Popup>();
    popup->animationTime = 0.2f;
    // The popup pointer is captured by value; the button sits beneath the popup's own object, so
    // the two belong to the same tree.
    ok->onClick.Subscribe([popup] { popup->InActive(); });
    if (okOut) *okOut = ok;
    return popup;
}

// Same layout as the notice, but with two buttons whose handling is left to ExitMenu instead of
// being subscribed here.
ExitMenu* BuildExitPrompt(GameObject* canvas) {
    auto* root = MakeStretched(canvas, "ExitPopup");
    auto* dim = MakeImage(root->gameObject(), "Dim", "dim", {0, 0}, {1080, 1920});
    RectOf(dim->gameObject())->Stretch();
    auto* panel = MakeImage(root->gameObject(), "Panel", "panel", {0, 0}, {860, 600});
    panel->type = Image::Type::Sliced;
    auto* title = MakeText(panel->gameObject(), "Title", "QUIT GAME?", 72, {0, 170}, {760, 120}, Ink);
    title->bold = true;
    MakeText(panel->gameObject(), "Message", "Your progress is saved.", 46, {0, 40}, {760, 120}, Muted);
    auto* quit = MakeButton(panel->gameObject(), "QuitButton", "btn_red", "QUIT", {-190, -170}, {330, 130});
    auto* close = MakeButton(panel->gameObject(), "CloseButton", "btn_green", "STAY", {190, -170}, {330, 130});
    for (auto* b : {quit, close})
        if (auto* label = b->gameObject()->FindChild("Text"))
            if (auto* t = label->GetComponent<Text>()) t->fontSize = 54, t->bold = true;
    auto* exit = root->gameObject()->AddComponent<ExitMenu>();
    exit->animationTime = 0.2f;
    exit->escape = quit;
    exit->close = close;
    // Bind comes after both buttons have been assigned, since the freshly added component does not
    // know them yet.
    exit->Bind();
    return exit;
}

// Creates one toggle per entry in Tabs and links the toggles with the page view in both
// directions. The page view must already exist, as the handlers keep its pointer.
void BuildTabBar(GameObject* canvas, PageView* pages) {
    auto* bar = MakeImage(canvas, "TabBar", "tabbar", {0, 0}, {1080, TabBarHeight}, Color::White(), {0.5f, 0});
    auto* marker = MakeImage(bar->gameObject(), "Marker", "tab_marker", {0, 10}, {TabWidth, 180});
    marker->raycastTarget = false;
    auto* row = MakeRect(bar->gameObject(), "Tabs", {0, 10}, {1080, 180});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // No spacing, because the tab widths already add up to the full 1080.
    layout->spacing = 0;
    auto* group = row->gameObject()->AddComponent<ToggleGroup>();
    int start = static_cast<int>(MenuPage::Battle);
    int index = 0;
    for (auto& entry : Tabs) {
        auto* tab = MakeRect(row->gameObject(), std::string("Tab") + entry.name, {0, 0}, {TabWidth, 180});
        auto* choose = MakeImage(tab->gameObject(), "Choose", "tab_bg", {0, 0}, {TabWidth, 180}, Color::RGBA(255, 255, 255, 60));
        auto* iconHolder = MakeRect(tab->gameObject(), "NonUse", {0, 0}, {TabWidth, 180});
        auto* icon = MakeImage(iconHolder->gameObject(), "View", entry.icon, {0, 0}, {84, 84});
        icon->raycastTarget = false;
        choose->raycastTarget = true;  // the tab takes touches through its background
        auto* caption = MakeText(tab->gameObject(), "Caption", entry.caption, 38, {0, -58}, {260, 50}, Ink);
        caption->bold = true;
        auto* toggle = tab->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = choose;
        toggle->tintOnPress = false;
        toggle->SetGroup(group);
        // Only the Battle tab starts on. It is set without notifying, so that building the bar
        // does not count as a page change.
        toggle->SetIsOnWithoutNotify(index == start);
        auto* ctl = tab->gameObject()->AddComponent<ToggleControl>();
        ctl->toggle = toggle;
        ctl->nonUse = iconHolder;
        ctl->toggleName = caption->gameObject();
        ctl->endPos = {0, 26};
        // All tabs share the one marker, while the other rectangles given to the control belong to
        // this tab alone.
        ctl->rectTransform = RectOf(marker->gameObject());
        ctl->a = layout;
        ctl->choose = RectOf(choose->gameObject());
        ctl->view = RectOf(icon->gameObject());
        // A copy for the handler: index moves on with the loop, while each tab has to remember its
        // own number.
        int page = index;
        // Switching tabs also reports the one being turned off, so only "on" is acted upon.
        // Comparing with the current page ends the round trip with the handler below.
        toggle->onValueChanged.Subscribe([pages, page](bool on) {
            if (on && pages->currentPage() != page) pages->SetPage(page);
        });
        ++index;
    }
    // The opposite direction, for page changes that did not start at a tab. Moving from page 2 to
    // 3 turns on toggle 3, whose handler asks for no further change once page 3 is current.
    // Indexing by page works only while the group lists its toggles in page order.
    pages->onPageChanged.Subscribe([group](int page) {
        auto& ts = group->toggles();
        if (page >= 0 && page < static_cast<int>(ts.size()) && !ts[page]->isOn()) ts[page]->SetIsOn(true);
    });
}

// Assembles the play button with its shape, shine, pulse and stage logic; the notice is passed on
// to StageLevelView, so it has to be built beforehand.
void BuildPlayButton(GameObject* page, PageView* pages, Popup* notice) {
    auto* play = MakeButton(page, "PlayButton", "btn_orange", "PLAY", {0, -290}, {560, 180});
    if (auto* label = play->gameObject()->FindChild("Text"))
        if (auto* t = label->GetComponent<Text>()) t->fontSize = 84, t->bold = true;
    play->gameObject()->AddComponent<ButtonShapeSetting>();
    // A shine sweeping across the pulsing button.
    auto* shineClip = MakeRect(play->gameObject(), "ShineArea", {0, -6}, {520, 150});
    // The mask cuts the shine off at the area's edges, 260 units either side of its centre.
    shineClip->gameObject()->AddComponent<RectMask>();
    // At x = -340 and 70 wide, the shine's right edge is at -305, beyond the mask's left edge at
    // -260, so it starts out hidden.
    auto* shine = MakeImage(shineClip->gameObject(), "Shine", "shine", {-340, 0}, {70, 170});
    shine->raycastTarget = false;
    auto* pulse = play->gameObject()->AddComponent<ScaleButton>();
    pulse->targetScale = {1.06f, 1.06f};
    pulse->duration = 0.9f;
    // The pulse component receives the shine's rectangle, so one component holds both effects.
    pulse->vfxShine = RectOf(shine->gameObject());
    auto* view = play->gameObject()->AddComponent<StageLevelView>();
    view->startLevel = play;
    view->pageView = pages;
    view->skillNotification = notice;
    if (!play->interactable) {  // every stage is done (the view checked when it woke)
        if (auto* img = play->GetComponent<Image>()) img->sprite = "btn_grey";
        if (auto* label = play->gameObject()->FindChild("Text"))
            if (auto* t = label->GetComponent<Text>()) t->SetText("ALL CLEAR");
    }
}
}  // namespace

// Call it once per menu scene: each call creates a complete new canvas. The order of the steps
// matters, as later ones use the pages, tab bar and notice made earlier.
void BuildMainMenu(World& world) {
    auto* canvas = MakeCanvas("MenuCanvas", 0);
    GameObject* c = canvas->gameObject();
    auto* bg = MakeImage(c, "Background", "menu_bg", {0, 0}, {1080, 1920});
    RectOf(bg->gameObject())->Stretch();
    // The background covers the whole screen and must not take touches.
    bg->raycastTarget = false;

    // Top: currency bar.
    auto* top = MakeRect(c, "CurrencyBar", {0, 0}, {1080, TopBarHeight}, {0.5f, 1});
    Text* coinText = nullptr;
    Text* gemText = nullptr;
    BuildCurrencyPill(top->gameObject(), "Coin", "icon_coin", -250, coinText);
    BuildCurrencyPill(top->gameObject(), "Gem", "icon_gem", 250, gemText);
    auto* currency = top->gameObject()->AddComponent<CurrencyView>();
    currency->coin = coinText;
    currency->gem = gemText;
    // The texts are connected only after the component was added, and CurrencyView skips texts
    // that are null, so the amounts are written here explicitly.
    currency->SetCoin();
    currency->SetGem();

    // Middle: the pages.
    float pageHeight = 1920 - TopBarHeight - TabBarHeight;
    // The pages get what the two bars leave, 1920 - 170 - 200 = 1550 units, starting right above
    // the tab bar.
    auto* pages = MakePageView(c, "Pages", {0, TabBarHeight}, {1080, pageHeight}, {0.5f, 0});
    Popup* notice = nullptr;
    GameObject* pageObjects[TabCount] = {};
    int i = 0;
    for (auto& entry : Tabs) {
        pageObjects[i] = MakePage(pages, std::string(entry.name) + "Page")->gameObject();
        // The index advances only here, after both the page and its mask have used it.
        pageObjects[i++]->AddComponent<RectMask>();  // a page's art stays on its page
    }

    // These two literal indexes stand for the first two entries of Tabs and have to move with
    // them.
    BuildShopPage(pageObjects[0]);
    BuildSkillsPage(pageObjects[1]);
    BuildChestsPage(pageObjects[static_cast<int>(MenuPage::Chests)]);
    BuildTanksPage(pageObjects[static_cast<int>(MenuPage::Tanks)]);
    BuildRaidsPage(pageObjects[static_cast<int>(MenuPage::Raids)]);
    // The stage table is read once for the pages that show the campaign.
    int stageCount = static_cast<int>(Manager::ResourcesLoadController::GetLevelDesignCollection().data.size());
    BuildMapPage(pageObjects[static_cast<int>(MenuPage::Map)], stageCount);

    // The bar comes before the SetPage call below, so its handler is already subscribed when the
    // first page is chosen.
    BuildTabBar(c, pages);
    notice = BuildNotice(c, "SkillNotification", "Equip a skill in every place\nbefore you start the battle!", nullptr);
    GameObject* battle = pageObjects[static_cast<int>(MenuPage::Battle)];
    BuildBattlePage(battle, stageCount);
    BuildPlayButton(battle, pages, notice);
    // The same page that BuildTabBar marked as on, so tabs and pages agree from the start.
    pages->SetPage(static_cast<int>(MenuPage::Battle), false);
    // Selecting a tab scrolls its page's lists back to the top.
    if (auto* bar = c->FindChild("TabBar/Tabs")) {
        // Counts only children that carry a ToggleControl, which keeps tab numbers and page
        // numbers aligned. The path above depends on the names given in BuildTabBar, and the
        // search needs the pages to be filled already, or it would find no scroll lists.
        int tab = 0;
        for (auto& child : bar->children())
            if (auto* ctl = child->GetComponent<ToggleControl>(); ctl && tab < TabCount)
                ctl->scrollView = pageObjects[tab++]->GetComponentsInChildren<ScrollRect>(true);
    }

    auto* exit = BuildExitPrompt(c);
    // The component that opens the prompt sits on the canvas object rather than on the prompt
    // itself, so it does not depend on the prompt being active.
    c->AddComponent<OpenExit>()->exitPopup = exit;
    ::Sound::BuildSettingsButton(c);
    (void)world;
}

}  // namespace Ui::MainMenu
