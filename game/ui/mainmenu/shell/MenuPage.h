#pragma once
#include "engine/core/Component.h"
#include "game/ui/mainmenu/shell/MenuRegistry.h"

namespace Engine::Ui {
class Image;
}
namespace Ui::Widgets {
class ToggleControl;
}

namespace Ui::MainMenu {

/// One live page of the main menu: builds its registered content and builds it
/// again, once, at the end of a frame in which a document it shows changed.
class MenuPage : public Engine::ComponentT<MenuPage> {
public:
    PageSetup setup;
    /// Filled by the shell; `content`, `unlocked` and `firstBuild` are set per build.
    PageContext context;
    /// The page's tab: its scroll views and its icon's locked tint follow each build.
    ::Ui::Widgets::ToggleControl* tab = nullptr;
    Engine::Ui::Image* tabIcon = nullptr;

    /// Builds the content (the page object's children) now, replacing the
    /// previous one. Builders add children only, never components on the page.
    void Build();
    /// Builds again at the end of this frame.
    void Refresh() { _dirty = true; }
    bool refreshPending() const { return _dirty; }
    int buildCount() const { return _builds; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildButtons();
    bool _dirty = false;
    int _builds = 0;
};

}  // namespace Ui::MainMenu
