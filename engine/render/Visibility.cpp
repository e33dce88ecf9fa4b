/*
 * Merges the world boxes of an object's enabled sprite renderers into one box and tests that
 * against the cameras. An object that draws nothing is tested as a zero-size box at its position.
 */
#include "engine/render/Visibility.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

std::optional<Rect> RendererBounds(const GameObject& obj) {
    std::optional<Rect> out;
    for (SpriteRenderer* r : obj.GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->enabled() || r->sprite.empty()) continue;
        Rect b = r->WorldBounds();
        if (!out) {
            out = b;
            continue;
        }
        float x0 = std::min(out->x, b.x), y0 = std::min(out->y, b.y);
        float x1 = std::max(out->x + out->w, b.x + b.w), y1 = std::max(out->y + out->h, b.y + b.h);
        // Far corners become a size again: x spans 0..2 and 1..5 give x 0, w 5.
        out = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return out;
}

bool IsVisibleByAnyCamera(const GameObject& obj) {
    if (auto b = RendererBounds(obj)) return Camera::VisibleByAnyCamera(*b);
    Vec2 p = obj.transform().position();
    return Camera::VisibleByAnyCamera(Rect{p.x, p.y, 0, 0});
}

}  // namespace Engine
