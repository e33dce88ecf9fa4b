#pragma once
// Popups every feature reuses: a frame (shade and panel) to build a popup in,
// and a notice with a message and an OK button.
#include <string>

#include "engine/core/Math.h"
#include "game/ui/Popup.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/ControlId.h"

namespace Engine {
class GameObject;
}
namespace Engine::Ui {
class Button;
class Image;
}  // namespace Engine::Ui

namespace Ui::Widgets {

struct PopupFrameSetup {
    std::string name = "Popup";
    /// The panel's size; it stands in the middle of the screen.
    Engine::Vec2 box{860, 560};
    const char* look = Theme::Look::Panel;
};
struct PopupFrame {
    Engine::GameObject* root = nullptr;  // fills the parent; put the Popup component here
    Engine::Ui::Image* shade = nullptr;  // takes the touches behind the popup
    Engine::Ui::Image* panel = nullptr;  // build the content in here
};
/// The frame of a popup: a shade over the whole screen and a panel.
PopupFrame MakePopupFrame(Engine::GameObject* parent, const PopupFrameSetup& setup);

/// A sheet over everything on its own persistent canvas (it survives scene
/// changes): a shade that takes the touches and a panel. For the stand-ins of
/// platform screens (purchase sheet, sign-in).
struct OverlaySheetSetup {
    std::string name = "Sheet";
    int sortingOrder = 5000;
    Engine::Vec2 pos{};
    Engine::Vec2 box{920, 820};
};
struct OverlaySheet {
    Engine::GameObject* root = nullptr;   // the canvas; put the sheet's component here
    Engine::GameObject* shade = nullptr;  // show or hide this to show or hide the sheet
    Engine::GameObject* panel = nullptr;  // build the content in here
};
OverlaySheet MakeOverlaySheet(const OverlaySheetSetup& setup);

struct NoticeSetup {
    std::string name = "Notice";
    std::string message;
    Engine::Vec2 box{860, 560};
    std::string button = "OK";
    float animationTime = Theme::Motion::Popup;
};
struct CloseButtonSetup {
    std::string name = "CloseButton";
    Engine::Vec2 pos{};
    Engine::Vec2 box{90, 90};
};
/// The cross in a popup's corner; a tap closes `popup`.
Engine::Ui::Button* MakeCloseButton(Engine::GameObject* panel, ::Ui::Popup* popup, const CloseButtonSetup& setup);

/// A popup with a message and an OK button that closes it. Hidden until opened.
::Ui::Popup* MakeNotice(Engine::GameObject* parent, const NoticeSetup& setup, Engine::Ui::Button** okOut = nullptr);

/// The OK of a notice (and of any message that only asks to be read).
inline const ControlId NoticeOk{"notice.ok"};

}  // namespace Ui::Widgets
