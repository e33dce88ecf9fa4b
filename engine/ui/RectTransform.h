#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Affine.h"

namespace Engine::Ui {

class Canvas;

/// A UI rectangle placed inside its parent's rectangle (y up, canvas units).
/// Anchors are fractions of the parent rectangle ((0,0) bottom-left, (1,1)
/// top-right); the pivot is the fraction of this rectangle that sits at the
/// anchor reference point plus `anchoredPosition`. Scale and rotation come
/// from the object's Transform (localScale, localRotation).
class RectTransform : public ComponentT<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    Vec2 localScale() const;
    void SetLocalScale(Vec2 s);

    /// The parent's RectTransform (nullptr at a canvas root).
    RectTransform* parentRect() const;
    /// Size of the parent rectangle (the canvas size at the root).
    Vec2 ParentSize() const;
    /// Own rectangle relative to the pivot, in own units.
    Rect rect() const;
    Vec2 size() const;
    /// Sets sizeDelta so the rectangle gets this size with the current anchors.
    void SetSize(Vec2 size);
    /// Fills the parent with optional margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Anchors and pivot at one point of the parent (e.g. {0.5,1} = top centre).
    void AnchorAt(Vec2 point);

    /// Position of the pivot in the parent's local space (relative to the parent's pivot).
    Vec2 LocalPivotPosition() const;
    /// Own space (origin at pivot) -> parent's space.
    Affine2 LocalToParent() const;
    /// Own space -> root canvas space (origin at the canvas's bottom-left).
    Affine2 LocalToCanvas() const;
    /// Own space -> screen pixels (y down).
    Affine2 LocalToScreen() const;
    /// Axis-aligned screen box of the rectangle.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    /// A screen point in own space (origin at pivot, y up).
    Vec2 ScreenToLocal(Vec2 screen) const;
    /// The canvas this rectangle is drawn by.
    Canvas* canvas() const;

    /// Extra scale applied when drawing and hit testing (press feedback).
    float feedbackScale = 1;
};

/// The RectTransform of an object, added when missing.
RectTransform* RectOf(GameObject* obj);

}  // namespace Engine::Ui
