#pragma once
// The main menu's pages, registered per feature. The shell builds one page and
// one bottom tab per registered page, in `order`; it knows no feature itself.
// A feature adds its page from its own folder (see MenuPages.cpp):
//   AddMenuPage({.name = "Shop", .caption = "SHOP", .icon = "icon_shop", .order = 10, .build = BuildShopPage});
#include <functional>
#include <string>
#include <vector>

#include "game/userdata/StoreEvents.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine {
class GameObject;
class World;
namespace Ui {
class PageView;
}
}  // namespace Engine

namespace Ui {
class Popup;
}

namespace Ui::MainMenu {

/// What a page builder gets from the shell.
struct PageContext {
    Engine::World* world = nullptr;
    /// The page's object; add the content as its children (they are replaced
    /// when the page is built again; add no components to the page itself).
    Engine::GameObject* content = nullptr;
    /// The menu's page view (to turn to another page).
    Engine::Ui::PageView* pages = nullptr;
    /// Whether the page's unlock rule holds for the current save.
    bool unlocked = true;
    /// The first build of this page in this scene (later ones are refreshes).
    bool firstBuild = true;

    /// Index of the registered page `name` in the page view (-1 when absent).
    int PageIndexOf(const std::string& name) const;
    /// The object named `name` on the popup layer (the menu's canvas, over the
    /// tabs), built by `build(layer)` on the first call and kept across
    /// refreshes, so an open popup survives the page being built again. Names
    /// are shared by every page: prefix them when they could clash.
    Engine::GameObject* Overlay(const std::string& name,
                                const std::function<Engine::GameObject*(Engine::GameObject* layer)>& build) const;

    Engine::GameObject* overlayLayer = nullptr;  // set by the shell
};

struct PageSetup {
    /// Key of the page: the page object is "<name>Page", its tab "Tab<name>".
    std::string name{};
    /// The tab's caption and icon sprite.
    std::string caption{};
    std::string icon{};
    /// Tabs stand left to right by increasing order.
    int order = 0;
    /// The page the menu opens on.
    bool home = false;
    /// Fills the page; called again (into a new content object) when a document
    /// in `shows` changes.
    std::function<void(PageContext&)> build{};
    /// Whether the page is open for the current save; none means always. A
    /// locked page keeps its tab, its icon faded, and builds with
    /// `unlocked` false.
    std::function<bool()> unlocked{};
    /// The documents the page shows; a change in one of them rebuilds it.
    std::vector<UserData::Document> shows{UserData::Document::Data};
    /// While it holds, the tab wears a notice mark ("!"); checked again after
    /// every document change.
    std::function<bool()> notice{};
};

/// A round button at a page's edge that opens a feature's popup (the daily
/// check-in, the offline reward). Buttons stand in a column on the left or
/// right edge, top to bottom by order, and are built with their page.
struct MenuButtonSetup {
    /// The button object is "<name>Button"; its popup "<name>Popup".
    std::string name{};
    std::string icon{};
    std::string caption{};
    /// The page it stands on.
    std::string page = "Battle";
    bool rightSide = false;
    int order = 0;
    /// Builds the popup the button opens into `layer`; built once per scene.
    std::function<::Ui::Popup*(PageContext&, Engine::GameObject* layer)> popup{};
    /// A locked button is not shown; none means always shown.
    std::function<bool()> unlocked{};
    /// While it holds, the button wears a notice mark ("!").
    std::function<bool()> notice{};
    /// Called with the button each time its page builds it, after its notice
    /// mark (extra looks, such as a pulse while the notice shows).
    std::function<void(Engine::GameObject* button)> decorate{};
};

/// Adds a page, or replaces the page of the same name.
void AddMenuPage(PageSetup page);
void RemoveMenuPage(const std::string& name);
/// The registered pages in tab order (the game's own ones are installed on first use).
std::vector<const PageSetup*> MenuPageList();
/// Index of the page `name` in tab order (-1 when absent).
int MenuPageIndex(const std::string& name);
/// Adds a page button, or replaces the button of the same name.
void AddMenuButton(MenuButtonSetup button);
void RemoveMenuButton(const std::string& name);
/// The buttons of page `page`, by order.
std::vector<const MenuButtonSetup*> MenuButtonList(const std::string& page);
/// Drops every registration; the game's own pages and buttons come back on
/// next use (tests).
void ResetMenuPages();

/// Ids of the shell's controls a driver taps: the tab of page `page`, the
/// button of page button `name` and the popup it opens.
inline Widgets::ControlId TabControl(const std::string& page) { return {"menu.tab." + page}; }
inline Widgets::ControlId MenuButtonControl(const std::string& name) { return {"menu.button." + name}; }
inline Widgets::ControlId MenuPopupControl(const std::string& name) { return {"menu.popup." + name}; }

}  // namespace Ui::MainMenu
