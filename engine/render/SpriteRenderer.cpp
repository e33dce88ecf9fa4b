/*
 * Draws one named sprite at its object's place, in the world through the painter's cached path and
 * in a canvas through the plain one. Both paths settle the transform before reading the colour,
 * and draw nothing when the sprite is not found. The world bounds serve the camera visibility
 * test.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/render/Painter.h"

namespace Engine {

Rect SpriteRenderer::WorldBounds() const {
    const Transform::Placement t = gameObject()->transform().WorldPlacement();
    Vec2 s = t.scale;
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    // Rotation-safe: the box around the rotated rectangle (cos 0 = 1 and sin 0 = 0 exactly).
    float r = t.rotation * kDeg2Rad;
    float c = r == 0 ? 1.0f : std::fabs(std::cos(r)), si = r == 0 ? 0.0f : std::fabs(std::sin(r));
    // Each side adds its share along both axes: a 4 x 2 sprite turned by 90 degrees gets a box of
    // 2 x 4.
    float bw = w * c + h * si, bh = w * si + h * c;
    // The offset is scaled, then rotated, matching the matrix order in Draw; change both together
    // or the box leaves the sprite.
    Vec2 p = t.position + Vec2{offset.x * s.x, offset.y * s.y}.Rotated(t.rotation);
    return {p.x - bw / 2, p.y - bh / 2, bw, bh};
}

bool SpriteRenderer::isVisible() const { return Camera::VisibleByAnyCamera(WorldBounds()); }

void SpriteRenderer::Draw(Painter& painter, const Affine2& worldToScreen) {
    gameObject()->transform().Settle();  // a skeleton part's colour may be owed
    if (sprite.empty() || color.a <= 0) return;
    const SpriteAsset* asset = SpriteRegistry::Find(sprite);
    if (!asset) return;
    const Transform& t = gameObject()->transform();
    Affine2 model = Affine2::TRS(t.position(), t.rotation(), t.lossyScale()) * Affine2::Translate(offset);
    painter.DrawSpriteCached(*asset, worldToScreen * model, size, color, flipX, flipY, flash, flashColor);
}

void SpriteRenderer::DrawInUi(Painter& painter, const Affine2& localToScreen, float alpha) {
    gameObject()->transform().Settle();
    if (sprite.empty()) return;
    const SpriteAsset* asset = SpriteRegistry::Find(sprite);
    if (!asset) return;
    SpriteDrawOptions o;
    o.flipX = flipX;
    o.flipY = flipY;
    // Only the offset is added, since localToScreen already places the object. Alphas multiply:
    // 0.8 in a canvas at 0.5 gives 0.4.
    painter.DrawSprite(*asset, localToScreen * Affine2::Translate(offset), size, color.WithAlpha(color.a * alpha), o);
}

}  // namespace Engine
