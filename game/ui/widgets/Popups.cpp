/*
 * Assembles popups from the widget builders: a shade and a panel under one root. MakeNotice builds
 * on MakePopupFrame and adds the Popup component itself, while MakePopupFrame and MakeOverlaySheet
 * leave the root's component to their caller. The OK button and the cross both close through the
 * popup's InActive.
 */
#include "game/ui/widgets/Popups.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/PopupShade.h"

namespace Ui::Widgets {
using namespace Engine;
using namespace Engine::Ui;

PopupFrame MakePopupFrame(GameObject* parent, const PopupFrameSetup& s) {
    PopupFrame f;
    f.root = MakeStretched(parent, s.name)->gameObject();
    f.shade = MakeImage(f.root, {.name = "Dim", .sprite = Theme::Look::Dim, .box = Theme::Space::Screen, .touchable = true});
    RectOf(f.shade->gameObject())->Stretch();
    f.shade->gameObject()->AddComponent<PopupShade>();
    // The panel is the shade's sibling, so what PopupShade does to the shade does not pass down to
    // the panel.
    f.panel = MakePanel(f.root, {.box = s.box, .look = s.look, .touchable = true});
    return f;
}

OverlaySheet MakeOverlaySheet(const OverlaySheetSetup& s) {
    OverlaySheet out;
    out.root = MakeCanvas(s.name, s.sortingOrder)->gameObject();
    World::Get().DontDestroyOnLoad(out.root);
    Image* shade = MakeImage(out.root, {.name = "Shade", .sprite = Theme::Look::Dim, .box = Theme::Space::Screen,
                                        .touchable = true});
    RectOf(shade->gameObject())->Stretch();
    out.shade = shade->gameObject();
    // The panel hangs under the shade, so switching the shade off hides both while the canvas and
    // its component stay active.
    out.panel = MakePanel(out.shade, {.name = "Panel", .pos = s.pos, .box = s.box, .touchable = true})->gameObject();
    return out;
}

::Ui::Popup* MakeNotice(GameObject* parent, const NoticeSetup& s, Button** okOut) {
    auto frame = MakePopupFrame(parent, {.name = s.name, .box = s.box});
    GameObject* panel = frame.panel->gameObject();
    // With the default 860 x 560 box the message sits at y = 80 and is 760 wide; OK sits at y =
    // -170, its 130-high button ending 45 above the panel's lower edge.
    MakeText(panel, {.name = "Message", .text = s.message, .size = Theme::Font::Message, .bold = true,
                     .pos = {0, s.box.y / 7}, .box = {s.box.x - 100, 300}});
    auto* ok = MakeButton(panel, {.name = "OkButton", .label = s.button, .labelSize = Theme::Font::Message,
                                  .pos = {0, -(s.box.y / 2 - 110)}});
    MarkControl(ok->gameObject(), NoticeOk);
    auto* popup = frame.root->AddComponent<::Ui::Popup>();
    popup->animationTime = s.animationTime;
    ok->onClick.Subscribe(popup, [popup] { popup->InActive(); });
    if (okOut) *okOut = ok;
    return popup;
}

Engine::Ui::Button* MakeCloseButton(Engine::GameObject* panel, ::Ui::Popup* popup, const CloseButtonSetup& setup) {
    auto* close = MakeButton(panel, {.name = setup.name, .sprite = "ui_close", .pos = setup.pos, .box = setup.box});
    close->onClick.Subscribe(popup, [popup] { popup->InActive(); });
    return close;
}

}  // namespace Ui::Widgets
