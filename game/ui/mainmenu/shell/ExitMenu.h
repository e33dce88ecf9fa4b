#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Popup.h"

namespace Ui::MainMenu {

/// "Quit the game?" with a quit and a close button.
class ExitMenu : public Engine::ComponentT<ExitMenu, Ui::Popup> {
public:
    Engine::Ui::Button* escape = nullptr;
    Engine::Ui::Button* close = nullptr;

    /// Wires the two buttons (called once by whoever builds the popup).
    void Bind();
    void RemapReferences(const Engine::CloneMap& map) override;
    void Exit();
};

/// Opens the exit prompt when the back key goes down.
class OpenExit : public Engine::ComponentT<OpenExit> {
public:
    ExitMenu* exitPopup = nullptr;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Ui::MainMenu
