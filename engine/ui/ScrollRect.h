#pragma once
#include <cmath>

#include "engine/core/Event.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

/// Scrolls a content rectangle inside a viewport by dragging, with inertia, and
/// by the mouse wheel under the pointer: one notch moves one row (the first
/// row's size and the layout's gap).
/// Normalised position: (0,0) = content's bottom-left visible, (1,1) = top-right;
/// a vertical list starts at the top: verticalNormalizedPosition = 1.
class ScrollRect : public ComponentT<ScrollRect>, public IPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // nullptr = own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    bool TakesDrag() const override { return true; }
    bool AcceptsDrag(Vec2 d) const override {
        if (vertical && !horizontal) return std::fabs(d.y) >= std::fabs(d.x);
        if (horizontal && !vertical) return std::fabs(d.x) >= std::fabs(d.y);
        return horizontal || vertical;
    }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void Update() override;

    /// Content offset beyond the allowed range (0 when inside), in canvas units.
    Vec2 Overshoot(Vec2 contentPos) const;

    /// Canvas units a notch moves a content without rows.
    static constexpr float kWheelFallbackStep = 120;
    float WheelStep() const;

private:
    RectTransform* View() const;
    bool TakesWheel() const;
    void ApplyWheel();
    /// Content box relative to the viewport's box (canvas units, y up).
    Rect ContentBoundsInView(Vec2 contentPos) const;
    float ScreenToCanvasScale() const;
    Vec2 _velocity;
    Vec2 _dragStartContent, _dragStartPointer, _prevContent;
    bool _dragging = false;
    Vec2 _lastNotified{-1, -1};
};

}  // namespace Engine::Ui
