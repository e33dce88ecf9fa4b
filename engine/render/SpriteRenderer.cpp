#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Camera.h"

namespace Engine {

Rect SpriteRenderer::WorldBounds() const {
    const Transform& t = gameObject()->transform();
    Vec2 s = t.lossyScale();
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    // Rotation-safe: the box around the rotated rectangle.
    float r = t.rotation() * kDeg2Rad, c = std::fabs(std::cos(r)), si = std::fabs(std::sin(r));
    float bw = w * c + h * si, bh = w * si + h * c;
    Vec2 p = t.position();
    return {p.x - bw / 2, p.y - bh / 2, bw, bh};
}

bool SpriteRenderer::isVisible() const { return Camera::VisibleByAnyCamera(WorldBounds()); }

}  // namespace Engine
