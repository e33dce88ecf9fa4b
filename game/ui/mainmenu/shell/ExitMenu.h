#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Popup.h"

namespace Ui::MainMenu {

/// "Quit the game?" with a quit and a close button.
class ExitMenu : public Engine::ComponentT<ExitMenu, ::Ui::Popup> {
public:
    Engine::Ref<Engine::Ui::Button> escape;
    Engine::Ref<Engine::Ui::Button> close;

    /// Wires the two buttons (called once by whoever builds the popup).
    void Bind();
    void Exit();
};

/// Opens the exit prompt when the back key goes down.
class OpenExit : public Engine::ComponentT<OpenExit> {
public:
    Engine::Ref<ExitMenu> exitPopup;
    void Update() override;
};

}  // namespace Ui::MainMenu
