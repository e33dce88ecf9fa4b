#include "game/ui/mainmenu/shell/MenuPage.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "game/ui/theme/Theme.h"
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

void MenuPage::Build() {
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
    if (tab) {
        tab->scrollView.clear();
        for (auto* scroll : gameObject()->GetComponentsInChildren<Engine::Ui::ScrollRect>(true))
            if (!scroll->gameObject()->IsDestroyed() && scroll->gameObject()->activeInHierarchy())
                tab->scrollView.push_back(scroll);
    }
    if (tabIcon) tabIcon->color = context.unlocked ? Theme::Palette::Plain : Theme::Palette::Locked;
}

}  // namespace Ui::MainMenu
