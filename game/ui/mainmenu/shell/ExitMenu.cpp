/*
 * Opens a quit prompt on the back key and wires its buttons to quit or close.
 */
#include "game/ui/mainmenu/shell/ExitMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/World.h"

namespace Ui::MainMenu {

void ExitMenu::Bind() {
    if (escape) escape->onClick.Subscribe(this, [this] { Exit(); });
    if (close) close->onClick.Subscribe(this, [this] { InActive(); });
}

void ExitMenu::Exit() { Engine::World::Get().RequestQuit(); }

void OpenExit::Update() {
    // While the prompt is already open this does nothing, so the key press is not handled twice
    // here.
    if (!exitPopup || !Engine::Input::backKeyDown() || exitPopup->gameObject()->activeSelf()) return;
    if (!Ui::Popup::HandleBackKey()) exitPopup->Active();  // another popup on top takes the key first
}

}  // namespace Ui::MainMenu
