#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Affine.h"

namespace Engine {

class Camera;
class Painter;

/// Draw order of sorting layers: lower values draw first. Unknown layers draw as "Default" (0).
/// Built-in: Background -200, Ground -100, Default 0, Character 100, Bullet 200, Effect 300,
/// Foreground 400, UI 1000.
class SortingLayers {
public:
    static void Define(const std::string& name, int value);
    static int ValueOf(const std::string& name);
};

/// Base of everything drawn in the world: sprites, particles, skeleton parts.
/// Drawn for every camera, sorted by sorting layer, then order, then scene order.
class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    /// Draws in world space; `worldToScreen` maps world units to screen pixels.
    virtual void Draw(Painter& painter, const Affine2& worldToScreen) = 0;
    /// Drawn inside a UI canvas: `localToScreen` maps the object's local UI space
    /// (canvas units, y up, origin at its pivot) to screen pixels.
    virtual void DrawInUi(Painter& painter, const Affine2& localToScreen, float alpha) {
        (void)painter; (void)localToScreen; (void)alpha;
    }
    /// Screen-space overlays (UI canvases) draw after every camera.
    virtual bool IsScreenOverlay() const { return false; }
    /// True when Draw also draws the object's children (UI canvases).
    virtual bool DrawsChildren() const { return false; }
    /// A world box for culling; an empty box means "always draw".
    virtual Rect CullBounds() const { return {}; }
};

}  // namespace Engine
