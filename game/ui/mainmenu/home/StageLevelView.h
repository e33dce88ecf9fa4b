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
    Engine::Ui::Button* startLevel = nullptr;
    Engine::Ui::PageView* pageView = nullptr;
    Ui::Popup* skillNotification = nullptr;

    /// The page the notice turns to (the skills page).
    int skillPage = 1;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;
    void StartLevel();
    /// Stages remain to be played.
    static bool CanStart();
};

}  // namespace Ui::MainMenu
