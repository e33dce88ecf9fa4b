#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Ui::Widgets {

/// One tab of the bottom bar: grows when selected and slides the shared
/// selection marker under itself.
class ToggleControl : public Engine::ComponentT<ToggleControl> {
public:
    Engine::Ui::Toggle* toggle = nullptr;  // on this object
    Engine::Ui::RectTransform* nonUse = nullptr;
    Engine::GameObject* toggleName = nullptr;
    Engine::Vec2 endPos;
    Engine::Ui::RectTransform* rectTransform = nullptr;  // shared selection marker
    std::vector<Engine::Ui::ScrollRect*> scrollView;
    Engine::Ui::LayoutGroup* a = nullptr;
    Engine::Ui::LayoutGroup* b = nullptr;
    Engine::Ui::RectTransform* choose = nullptr;
    Engine::Ui::RectTransform* view = nullptr;
    /// When set, the tab itself grows to baseWidth x the selection scale and the
    /// row's layout moves its neighbours aside (no overlap; `choose` fills the tab).
    /// Zero: `choose` is scaled in place.
    float baseWidth = 0;

    void Start() override;
    void OnDestroy() override;
    void Switch();
    void Rotate0Degrees();
    void Rotate45Degrees();

    static constexpr float ResizeDuration = 0.01f;
    static constexpr float MoveDuration = 0.3f;

private:
    Engine::Sequence Resize(float scale);
    Engine::Sequence Move();
    Engine::Sequence Back();
    void Relayout();
    void Grow(float scale);
    Engine::Vec2 MarkerTarget() const;

    Engine::Vec2 _startPos;
    Engine::SequenceId _running = 0;
    Engine::SequenceId _moving = 0;
};

}  // namespace Ui::Widgets
