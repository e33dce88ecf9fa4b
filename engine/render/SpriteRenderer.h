#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Draws a named sprite (a vector sprite asset or a PNG) at the object's
/// transform. `size` is the sprite's size in world units before scaling.
class SpriteRenderer : public ComponentT<SpriteRenderer, Renderer> {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    /// Local offset of the sprite's centre from the object's position (world units, before scaling).
    Vec2 offset{0, 0};
    /// Hit flash drawn over the sprite: 0 = none, 1 = a flashColor silhouette. Not the tint:
    /// `color` keeps whatever it is while a flash comes and goes.
    float flash = 0;
    Color flashColor = Color::White();

    /// World-space box of what is drawn.
    Rect WorldBounds() const;
    /// Seen by any camera.
    bool isVisible() const;

    void Draw(Painter& painter, const Affine2& worldToScreen) override;
    void DrawInUi(Painter& painter, const Affine2& localToScreen, float alpha) override;
    Rect CullBounds() const override { return WorldBounds(); }
};

}  // namespace Engine
