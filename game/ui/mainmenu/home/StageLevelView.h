#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Selectable.h"

namespace Ui {
class Popup;
}
namespace Ui::Skill {
class SkillEquippedController;
}

namespace Ui::MainMenu {

/// The campaign's start button.
class StageLevelView : public Engine::ComponentT<StageLevelView> {
public:
    Engine::Ref<Engine::Ui::Button> startLevel;
    Engine::Ref<Engine::Ui::PageView> pageView;
    Engine::Ref<Ui::Popup> skillNotification;

    /// The page the notice turns to (the skills page).
    int skillPage = 1;

    void Awake() override;
    void OnDestroy() override;
    void StartLevel();
    /// Stages remain to be played.
    static bool CanStart();
};

}  // namespace Ui::MainMenu
