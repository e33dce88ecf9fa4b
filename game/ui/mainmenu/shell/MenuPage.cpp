/*
 * Keeps one menu page in step with the save: a change in a document listed in setup.shows only
 * marks the page dirty, and LateUpdate then rebuilds it. Build throws away the page's children,
 * runs the registered builder, adds the edge buttons and hands the fresh scroll views to the tab.
 * The shell must fill setup and context before the first Build. Popups live on the overlay layer
 * instead, so they outlast a rebuild.
 */
#include "game/ui/mainmenu/shell/MenuPage.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/Popup.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/NoticeMark.h"
#include "game/ui/widgets/ToggleControl.h"

namespace Ui::MainMenu {

void MenuPage::Awake() {
    UserData::StoreEvents::Changed().Subscribe(this, [this](UserData::Document doc) {
        if (std::find(setup.shows.begin(), setup.shows.end(), doc) != setup.shows.end()) _dirty = true;
    });
}

void MenuPage::OnDestroy() { UserData::StoreEvents::Changed().Unsubscribe(this); }

void MenuPage::LateUpdate() {
    if (_dirty) Build();
}

void MenuPage::BuildButtons() {
    namespace Space = ::Ui::Theme::Space;
    int row[2] = {0, 0};
    for (auto* b : MenuButtonList(setup.name)) {
        // A locked button is skipped before its row is counted, so the ones below move up and
        // leave no gap.
        if (b->unlocked && !b->unlocked()) continue;
        int side = b->rightSide ? 1 : 0;
        float x = (side ? 1 : -1) * (Space::Screen.x / 2 - Space::EdgeButton);
        // Each edge has its own row count: the third button on a side sits two EdgeButtonStep
        // below the first.
        float y = -Space::EdgeButtonTop - row[side]++ * Space::EdgeButtonStep;
        auto* button = Widgets::MakeButton(gameObject(), {.name = b->name + "Button", .sprite = b->icon,
                                                          .pos = {x, y}, .box = {130, 130}, .anchor = {0.5f, 1}});
        Widgets::MarkControl(button->gameObject(), MenuButtonControl(b->name));
        if (!b->caption.empty())
            Widgets::MakeText(button->gameObject(), {.name = "Caption", .text = b->caption,
                                                     .size = Theme::Font::Tiny, .bold = true, .pos = {0, -85},
                                                     .box = {200, 44}});
        ::Ui::Popup* popup = nullptr;
        if (b->popup) {
            auto make = b->popup;
            PageContext& ctx = context;
            // Overlay runs the builder only for a name it has not built yet; on later builds the
            // new button is bound to the same popup.
            auto* o = context.Overlay(b->name + "Popup", [&](Engine::GameObject* layer) -> Engine::GameObject* {
                auto* p = make(ctx, layer);
                if (!p) return nullptr;
                p->gameObject()->name = b->name + "Popup";
                Widgets::MarkControl(p->gameObject(), MenuPopupControl(b->name));
                return p->gameObject();
            });
            popup = o ? o->GetComponent<::Ui::Popup>() : nullptr;
        }
        if (popup) button->onClick.Subscribe([popup] { popup->Active(); });
        if (b->notice) Widgets::AddNoticeMark(button->gameObject(), b->notice, {50, 50});
        if (b->decorate) b->decorate(button->gameObject());
    }
}

void MenuPage::Build() {
    // Cleared first, so a save change made while building marks the page again and is not lost.
    _dirty = false;
    // The old content is out of sight and out of every lookup at once, and
    // gone at the end of the frame.
    std::vector<Engine::GameObject*> old;
    for (auto& child : gameObject()->children()) old.push_back(child.get());
    for (auto* child : old) {
        child->SetActive(false);
        Engine::World::Get().Destroy(child);
    }
    context.content = gameObject();
    context.unlocked = !setup.unlocked || setup.unlocked();
    context.firstBuild = _builds == 0;
    ++_builds;
    if (setup.build) setup.build(context);
    BuildButtons();
    if (tab) {
        tab->scrollView.clear();
        // Old children can still hang under the page until the frame ends; the checks keep their
        // scroll views away from the tab.
        for (auto* scroll : gameObject()->GetComponentsInChildren<Engine::Ui::ScrollRect>(true))
            if (!scroll->gameObject()->IsDestroyed() && scroll->gameObject()->activeInHierarchy())
                tab->scrollView.push_back(scroll);
    }
    if (tabIcon) tabIcon->color = context.unlocked ? Theme::Palette::Plain : Theme::Palette::Locked;
}

}  // namespace Ui::MainMenu
