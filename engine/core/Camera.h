#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

/// Orthographic camera: the view is 2 * orthographicSize world units high and
/// aspect * that wide, centred on the object's position. Screen coordinates
/// are pixels with y growing downwards; viewport coordinates run 0..1 from the
/// bottom-left of the view.
///
/// A view with aspectOverride keeps its shape on any screen: it is fitted,
/// centred, into the screen (PixelRect), and the rest of the screen shows the
/// world around it (DrawnRect) - art, never black bars.
class Camera : public ComponentT<Camera> {
public:
    float orthographicSize = 5;
    /// 0 = follow the screen's aspect.
    float aspectOverride = 0;
    Color backgroundColor = Color::RGBA(20, 24, 38);
    /// Moves the picture only (screen shake): drawing adds it to the position;
    /// the view, and everything computed from it, stays where it is.
    Vec2 drawOffset{0, 0};

    static Camera* main();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    float aspect() const;
    float HalfWidth() const { return orthographicSize * aspect(); }
    Rect WorldRect() const;
    /// Where the view lands on the screen, in pixels (x, y of the top-left corner, y down).
    Rect PixelRect() const;
    /// Pixels per world unit on the screen.
    float PixelsPerUnit() const;
    /// The world the whole screen shows (the view and the margins around it), drawOffset included.
    Rect DrawnRect() const;

    Vec2 ViewportToWorldPoint(Vec2 v) const;
    Vec2 WorldToViewportPoint(Vec2 w) const;
    Vec2 ScreenToWorldPoint(Vec2 s) const;
    Vec2 WorldToScreenPoint(Vec2 w) const;
    Vec2 ScreenToViewportPoint(Vec2 s) const;
    Vec2 ViewportToScreenPoint(Vec2 v) const;
    /// True when the world-space box overlaps the view.
    bool IsVisible(const Rect& worldBounds) const;
    /// True when the box is seen by any camera in the world.
    static bool VisibleByAnyCamera(const Rect& worldBounds);

private:
    static InstanceSlot<Camera>& MainSlot();
    static std::vector<Camera*>& Enabled();
};

}  // namespace Engine
