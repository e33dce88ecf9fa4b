#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {

/// Draws a named sprite (a vector sprite asset or a PNG) at the object's
/// transform. `size` is the sprite's size in world units before scaling.
class SpriteRenderer : public ComponentT<SpriteRenderer> {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    /// World-space box of what is drawn.
    Rect WorldBounds() const;
    /// Seen by any camera.
    bool isVisible() const;
};

}  // namespace Engine
