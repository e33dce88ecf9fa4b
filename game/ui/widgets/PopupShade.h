#pragma once
#include "engine/core/GameObject.h"

namespace Ui::Widgets {

/// The shade of a popup that scales in and out: it keeps covering the whole
/// screen and fades with the popup's scale, instead of growing from the middle
/// as a hard-edged box. Put it on a shade stretched over the popup's root.
class PopupShade : public Engine::ComponentT<PopupShade> {
public:
    /// Follows the parent's scale now (also done every frame, after the popup moved).
    void Follow();
    void LateUpdate() override { Follow(); }
    void OnEnable() override { Follow(); }
};

}  // namespace Ui::Widgets
