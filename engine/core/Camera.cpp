/*
 * Holds the screen's size and insets, and converts points between world, viewport and screen space
 * for a camera. WorldRect gives the part of the world the camera shows and PixelRect the part of
 * the screen it fills; the conversions go through the viewport, where both run from 0 to 1.
 * Cameras add themselves to a shared list while enabled, which the visibility test walks, and one
 * of them sits in the main slot.
 */
#include "engine/core/Camera.h"

#include "engine/core/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
int g_w = 540, g_h = 960, g_fps = 60;
Screen::Insets g_insets;
}  // namespace
void Screen::SetSafeInsets(Insets insets) { g_insets = insets; }
Screen::Insets Screen::safeInsets() { return g_insets; }
Rect Screen::safeArea() {
    float w = static_cast<float>(g_w), h = static_cast<float>(g_h);
    // Each inset is held to half the screen, so the area never gets a negative size: on a width of
    // 540, a left inset of 400 counts as 270. The stored insets stay unclamped.
    float l = std::clamp(g_insets.left, 0.0f, w / 2), r = std::clamp(g_insets.right, 0.0f, w / 2);
    float t = std::clamp(g_insets.top, 0.0f, h / 2), b = std::clamp(g_insets.bottom, 0.0f, h / 2);
    return {l, t, w - l - r, h - t - b};
}
int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
void Screen::SetSize(int w, int h) {
    // At least 1 pixel each way, as aspect() divides by the height.
    g_w = w > 0 ? w : 1;
    g_h = h > 0 ? h : 1;
}
int Screen::targetFrameRate() { return g_fps; }
void Screen::SetTargetFrameRate(int fps) { g_fps = fps; }

InstanceSlot<Camera>& Camera::MainSlot() {
    static InstanceSlot<Camera> slot;
    return slot;
}

Camera* Camera::main() {
    if (Camera* c = MainSlot().Get()) return c;
    if (!World::Exists()) return nullptr;
    // With the slot empty, the world is searched and the find is stored, which spares later calls
    // the search.
    Camera* c = World::Get().FindObjectOfType<Camera>();
    if (c) MainSlot().Set(c);
    return c;
}

void Camera::Awake() {
    // The first camera to wake takes the slot; one tagged "MainCamera" takes it even from another,
    // so the last tagged one to wake wins.
    if (!MainSlot().Get() || gameObject()->tag == "MainCamera") MainSlot().Set(this);
}
void Camera::OnDestroy() { MainSlot().Clear(this); }

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Rect Camera::WorldRect() const {
    Vec2 c = gameObject()->transform().position();
    // orthographicSize is half the visible height: a size of 5 shows 10 world units.
    float hw = HalfWidth(), hh = orthographicSize;
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Rect Camera::PixelRect() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (aspectOverride <= 0) return {0, 0, sw, sh};
    // Fits the wanted shape into the screen and centres it. On 540x960, an aspect of 1 gives
    // 540x540 with bars of 210 above and below; an aspect of 0.5 would need a height of 1080, so
    // it becomes 480x960 with 30 at each side.
    float w = sw, h = sw / aspectOverride;
    if (h > sh) {
        h = sh;
        w = sh * aspectOverride;
    }
    return {(sw - w) / 2, (sh - h) / 2, w, h};
}

float Camera::PixelsPerUnit() const { return PixelRect().h / (2 * orthographicSize); }

// Extends the view over the bars to the whole screen. On 540x960 with aspect 1, size 5 and the
// camera at y 0, k is 54, so the height is 17.78 units and y starts at -8.89, before drawOffset.
Rect Camera::DrawnRect() const {
    Rect view = WorldRect(), px = PixelRect();
    float k = PixelsPerUnit();
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (k <= 0) return view;
    // Pixel rows grow downwards, world y upwards.
    float left = view.x - px.x / k, top = view.y + view.h + px.y / k;
    return {left + drawOffset.x, top - sh / k + drawOffset.y, sw / k, sh / k};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
    Rect r = WorldRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h};
}
Vec2 Camera::WorldToViewportPoint(Vec2 w) const {
    Rect r = WorldRect();
    return {(w.x - r.x) / r.w, (w.y - r.y) / r.h};
}
Vec2 Camera::ScreenToViewportPoint(Vec2 s) const {
    Rect px = PixelRect();
    // Screen y grows downwards, so the top row of PixelRect maps to 1. Points in the bars fall
    // outside 0..1 and are not clamped.
    return {(s.x - px.x) / px.w, 1.0f - (s.y - px.y) / px.h};
}
Vec2 Camera::ViewportToScreenPoint(Vec2 v) const {
    Rect px = PixelRect();
    return {px.x + v.x * px.w, px.y + (1.0f - v.y) * px.h};
}
Vec2 Camera::ScreenToWorldPoint(Vec2 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec2 Camera::WorldToScreenPoint(Vec2 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

bool Camera::IsVisible(const Rect& b) const { return WorldRect().Overlaps(b); }

// Holds plain pointers that it does not own, so a camera must leave through OnDisable before it is
// destroyed.
std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

// With no camera enabled, nothing counts as visible. The test uses WorldRect, so drawOffset and
// the bars play no part.
bool Camera::VisibleByAnyCamera(const Rect& b) {
    for (Camera* cam : Enabled())
        if (cam->IsVisible(b)) return true;
    return false;
}

}  // namespace Engine
