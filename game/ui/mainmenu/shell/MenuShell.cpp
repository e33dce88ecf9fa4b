/*
 * Assembles the main menu on one canvas: a background, a safe area holding the currency bar, page
 * view and tab bar, and the popups straight on the canvas above it. The registered page list
 * drives the layout: its order gives a page, its tab and its toggle the same index, and that index
 * pairs them. Tabs and page view drive each other through two callbacks. Pages are created first,
 * since the tab bar needs the page view, but built only after the tabs exist, because Build writes
 * to the tab.
 */
#include "game/ui/mainmenu/shell/MenuShell.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiBuild.h"
#include "game/sound/SceneAudio.h"
#include "game/ui/mainmenu/shell/CurrencyView.h"
#include "game/ui/mainmenu/shell/ExitMenu.h"
#include "game/ui/mainmenu/shell/MenuPage.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/ui/widgets/Popups.h"
#include "game/ui/widgets/ToggleControl.h"

namespace Ui::MainMenu {
using namespace Engine;
using namespace Engine::Ui;
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Space = ::Ui::Theme::Space;
namespace Look = ::Ui::Theme::Look;

namespace {

// The labels are attached after AddComponent, so the amounts are written by hand once both exist;
// SetCoin and SetGem skip a missing label.
void BuildCurrencyBar(GameObject* canvas) {
    auto* top = Engine::Ui::MakeRect(canvas, "CurrencyBar", {0, 0}, {Space::Screen.x, Space::TopBar}, {0.5f, 1});
    auto* currency = top->gameObject()->AddComponent<CurrencyView>();
    currency->coin = MakePill(top->gameObject(), {.name = "Coin", .icon = "icon_coin", .pos = {-250, -40}, .anchor = {0.5f, 1}});
    currency->gem = MakePill(top->gameObject(), {.name = "Gem", .icon = "icon_gem", .pos = {250, -40}, .anchor = {0.5f, 1}});
    currency->SetCoin();
    currency->SetGem();
}

ExitMenu* BuildExitPrompt(GameObject* canvas) {
    auto frame = MakePopupFrame(canvas, {.name = "ExitPopup", .box = {860, 600}});
    GameObject* panel = frame.panel->gameObject();
    MakeText(panel, {.name = "Title", .text = "QUIT GAME?", .size = Font::Heading, .bold = true, .pos = {0, 170},
                     .box = {760, 120}});
    MakeText(panel, {.name = "Message", .text = "Your progress is saved.", .size = Font::Row,
                     .color = Theme::Palette::Muted, .pos = {0, 40}, .box = {760, 120}});
    auto* quit = MakeButton(panel, {.name = "QuitButton", .sprite = Look::Cancel, .label = "QUIT",
                                    .labelSize = Font::Choice, .pos = {-190, -170}, .box = {330, 130}});
    auto* close = MakeButton(panel, {.name = "CloseButton", .sprite = Look::Confirm, .label = "STAY",
                                     .labelSize = Font::Choice, .pos = {190, -170}, .box = {330, 130}});
    auto* exit = frame.root->AddComponent<ExitMenu>();
    exit->animationTime = Theme::Motion::Popup;
    exit->escape = quit;
    exit->close = close;
    // Bind comes after both buttons are set, as it passes over a missing one and would leave it
    // without a handler.
    exit->Bind();
    return exit;
}

// What a page needs from its tab: the control that gets its scroll views and the icon that is
// tinted while locked.
struct Tab {
    ToggleControl* control = nullptr;
    Image* icon = nullptr;
};

// Returns the tabs in list order; the caller pairs them with the pages by index.
std::vector<Tab> BuildTabBar(GameObject* canvas, PageView* pages, const std::vector<const PageSetup*>& list,
                             int home) {
    const int count = static_cast<int>(list.size());
    // The selected tab is half as wide again as the others, and all of them fit the row.
    constexpr float kSelected = 1.5f;
    // The selected tab takes 1.5 shares and the rest one each: with five tabs the width is divided
    // by 5.5, four of 1 and one of 1.5.
    const float width = count > 0 ? Space::Screen.x / (static_cast<float>(count) + kSelected - 1) : Space::Screen.x;
    const float height = Space::TabHeight;
    auto* bar = MakeImage(canvas, {.name = "TabBar", .sprite = "tabbar", .box = {Space::Screen.x, Space::TabBar},
                                   .anchor = {0.5f, 0}, .touchable = true});
    // The bar's art runs from edge to edge of any screen; the tabs keep to the middle.
    RectOf(bar->gameObject())->SetAnchors({0, 0}, {1, 0});
    RectOf(bar->gameObject())->sizeDelta.x = 0;
    auto* marker = MakeImage(bar->gameObject(), {.name = "Marker", .sprite = "tab_marker", .pos = {0, 10},
                                                 .box = {width * kSelected, height}});
    auto* row = Engine::Ui::MakeRect(bar->gameObject(), "Tabs", {0, 10}, {Space::Screen.x, height});
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 0;
    auto* group = row->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Tab> tabs;
    for (int index = 0; index < count; ++index) {
        const PageSetup& page = *list[index];
        auto* tab = Engine::Ui::MakeRect(row->gameObject(), "Tab" + page.name, {0, 0}, {width, height});
        Widgets::MarkControl(tab->gameObject(), TabControl(page.name));
        // The tab takes touches through its background.
        auto* choose = MakeImage(tab->gameObject(), {.name = "Choose", .sprite = "tab_bg", .box = {width, height},
                                                     .color = Theme::Palette::TabTint, .touchable = true});
        RectOf(choose->gameObject())->Stretch();  // as wide as the tab, which grows when selected
        auto* iconHolder = Engine::Ui::MakeRect(tab->gameObject(), "NonUse", {0, 0}, {width, height});
        auto* icon = MakeImage(iconHolder->gameObject(), {.name = "View", .sprite = page.icon, .box = {84, 84}});
        auto* caption = MakeText(tab->gameObject(), {.name = "Caption", .text = page.caption, .size = Font::Caption,
                                                     .bold = true, .pos = {0, -58}, .box = {width * kSelected, 50}});
        auto* toggle = tab->gameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = choose;
        toggle->tintOnPress = false;
        // Joining in loop order matters: onPageChanged below looks a toggle up in the group by
        // page index.
        toggle->SetGroup(group);
        // Only the home tab starts on, and no change event is raised for it; the shell turns the
        // page view itself at the end.
        toggle->SetIsOnWithoutNotify(index == home);
        auto* ctl = tab->gameObject()->AddComponent<ToggleControl>();
        ctl->toggle = toggle;
        ctl->nonUse = iconHolder;
        ctl->toggleName = caption->gameObject();
        ctl->endPos = {0, 26};
        ctl->rectTransform = RectOf(marker->gameObject());
        ctl->a = layout;
        ctl->choose = RectOf(choose->gameObject());
        ctl->view = RectOf(icon->gameObject());
        ctl->baseWidth = width;
        // Turning the page can raise onPageChanged, which would set this toggle again; the two
        // checks, here and there, stop the echo.
        toggle->onValueChanged.Subscribe([pages, index](bool on) {
            if (on && pages->currentPage() != index) pages->SetPage(index);
        });
        if (page.notice) AddNoticeMark(iconHolder->gameObject(), page.notice, {40, 36});
        tabs.push_back({ctl, icon});
    }
    // Keeps the tabs right when the page turns by other means, such as SetPage called from a page;
    // an index outside the group is ignored.
    pages->onPageChanged.Subscribe([group](int page) {
        auto& ts = group->toggles();
        if (page >= 0 && page < static_cast<int>(ts.size()) && !ts[page]->isOn()) ts[page]->SetIsOn(true);
    });
    return tabs;
}

}  // namespace

void BuildMenuShell(World& world) {
    auto* canvas = MakeCanvas("MenuCanvas", 0);
    GameObject* c = canvas->gameObject();
    auto* bg = MakeImage(c, {.name = "Background", .sprite = "menu_bg", .box = Space::Screen});
    RectOf(bg->gameObject())->Stretch();
    // The bars, the pages and the gear keep to the screen's safe edges; popups (and
    // their shade) cover the whole screen, over all of it.
    auto* safeRect = MakeStretched(c, "SafeArea");
    safeRect->gameObject()->AddComponent<SafeArea>();
    GameObject* safe = safeRect->gameObject();

    BuildCurrencyBar(safe);

    const auto list = MenuPageList();
    // With no page marked home the first one opens; with several marked, the last in tab order
    // wins.
    int home = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->home) home = static_cast<int>(i);

    // Middle: the pages, each clipped to itself.
    // Between the bars, however tall the screen.
    float pageHeight = Space::Screen.y - Space::TopBar - Space::TabBar;
    auto* pages = MakePageView(safe, "Pages", {0, Space::TabBar}, {Space::Screen.x, pageHeight}, {0.5f, 0});
    RectOf(pages->gameObject())->Stretch(0, Space::TabBar, 0, Space::TopBar);
    std::vector<MenuPage*> views;
    for (auto* setup : list) {
        GameObject* page = MakePage(pages, setup->name + "Page")->gameObject();
        page->AddComponent<RectMask>();
        auto* view = page->AddComponent<MenuPage>();
        // A copy, so the page keeps its setup even if the registry is changed later.
        view->setup = *setup;
        views.push_back(view);
    }

    auto tabs = BuildTabBar(safe, pages, list, home);
    // The gear stands over the pages but under every popup, whose shade dims it too.
    ::Sound::BuildSettingsButton(safe, c);
    // Pages' popups stand over the tabs.
    for (size_t i = 0; i < views.size(); ++i) {
        // tabs[i] and views[i] come from the same list. Context and tab are set before Build,
        // which passes the context to the builder and fills the tab's scroll views.
        auto* view = views[i];
        view->context.world = &world;
        view->context.pages = pages;
        view->context.overlayLayer = c;
        view->tab = tabs[i].control;
        view->tabIcon = tabs[i].icon;
        view->Build();
    }
    // Placed after the loop so the home page has its content before the view turns to it.
    pages->SetPage(home, false);

    auto* exit = BuildExitPrompt(c);
    // OpenExit sits on the canvas because the prompt is inactive while closed and could not watch
    // for the key itself.
    c->AddComponent<OpenExit>()->exitPopup = exit;
}

}  // namespace Ui::MainMenu
