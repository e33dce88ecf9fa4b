/*
 * Keeps the registered pages and edge buttons in one static registry and hands them out sorted.
 * Every add, remove and list call first makes sure the game's own entries are installed, so a
 * feature can replace or remove them whatever runs first. Names are the keys: adding a known name
 * overwrites its entry in place.
 */
#include "game/ui/mainmenu/shell/MenuRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ui/mainmenu/MenuPages.h"

namespace Ui::MainMenu {
namespace {
struct Registry {
    std::vector<PageSetup> pages;
    std::vector<MenuButtonSetup> buttons;
    bool installed = false;
};
Registry& R() {
    static Registry r;
    return r;
}
void EnsureInstalled() {
    if (R().installed) return;
    // Set before installing: the AddMenuPage and AddMenuButton calls made from there come back to
    // this function and would otherwise recurse without end.
    R().installed = true;
    InstallMenuPages();
}
}  // namespace

void AddMenuPage(PageSetup page) {
    EnsureInstalled();
    auto& pages = R().pages;
    auto it = std::find_if(pages.begin(), pages.end(), [&](const PageSetup& p) { return p.name == page.name; });
    if (it != pages.end()) *it = std::move(page);
    else pages.push_back(std::move(page));
}

void RemoveMenuPage(const std::string& name) {
    EnsureInstalled();
    std::erase_if(R().pages, [&](const PageSetup& p) { return p.name == name; });
}

// The pointers lead into the registry's own vector, so use them before the next add, remove or
// reset. Pages of equal order keep their registration order: A(10), B(0), C(10) come out as B, A,
// C.
std::vector<const PageSetup*> MenuPageList() {
    EnsureInstalled();
    std::vector<const PageSetup*> out;
    for (auto& p : R().pages) out.push_back(&p);
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
    return out;
}

void AddMenuButton(MenuButtonSetup button) {
    EnsureInstalled();
    auto& buttons = R().buttons;
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](auto& b) { return b.name == button.name; });
    if (it != buttons.end()) *it = std::move(button);
    else buttons.push_back(std::move(button));
}

void RemoveMenuButton(const std::string& name) {
    EnsureInstalled();
    std::erase_if(R().buttons, [&](const MenuButtonSetup& b) { return b.name == name; });
}

std::vector<const MenuButtonSetup*> MenuButtonList(const std::string& page) {
    EnsureInstalled();
    std::vector<const MenuButtonSetup*> out;
    for (auto& b : R().buttons)
        if (b.page == page) out.push_back(&b);
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->order < b->order; });
    return out;
}

// Counts in sorted order, so registering a page with a lower order shifts the index of those after
// it.
int MenuPageIndex(const std::string& name) {
    auto list = MenuPageList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->name == name) return static_cast<int>(i);
    return -1;
}

void ResetMenuPages() {
    R().pages.clear();
    R().buttons.clear();
    R().installed = false;
}

int PageContext::PageIndexOf(const std::string& name) const { return MenuPageIndex(name); }

Engine::GameObject* PageContext::Overlay(
    const std::string& name, const std::function<Engine::GameObject*(Engine::GameObject* layer)>& build) const {
    if (!overlayLayer) return nullptr;
    // Found by name only, so `build` must give its object exactly this name to be kept.
    if (auto* kept = overlayLayer->FindChild(name)) return kept;
    return build ? build(overlayLayer) : nullptr;
}

}  // namespace Ui::MainMenu
