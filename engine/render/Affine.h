/*
 * Two-dimensional affine maths for placing shapes: points go through the linear part and then the
 * translation, vectors through the linear part alone. Maps are joined with operator*, whose right
 * operand acts first, so a chain reads from the outermost space to the innermost.
 */
#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

/// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        float r = degrees * kDeg2Rad, co = std::cos(r), si = std::sin(r);
        return {co, si, -si, co, 0, 0};
    }
    /// Translate * Rotate * Scale.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) { return Translate(t) * Rotate(degrees) * Scale(s); }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A map that flattens the plane, such as a zero scale, yields the all-zero map instead of
        // a division by zero.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        // Takes the old translation back through the inverted linear part: scale 2 with tx 6 gives
        // r.a 0.5 and r.tx -3.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    /// Average length of the mapped unit axes (for line widths, font sizes).
    float MeanScale() const {
        return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d));
    }
};

}  // namespace Engine
