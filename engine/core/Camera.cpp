#include "engine/core/Camera.h"

#include "engine/core/Screen.h"

namespace Engine {
namespace {
int g_w = 540, g_h = 960, g_fps = 60;
}
int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
void Screen::SetSize(int w, int h) {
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
    Camera* c = World::Get().FindObjectOfType<Camera>();
    if (c) MainSlot().Set(c);
    return c;
}

void Camera::Awake() {
    if (!MainSlot().Get() || gameObject()->tag == "MainCamera") MainSlot().Set(this);
}
void Camera::OnDestroy() { MainSlot().Clear(this); }

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Rect Camera::WorldRect() const {
    Vec2 c = gameObject()->transform().position();
    float hw = HalfWidth(), hh = orthographicSize;
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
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
    return {s.x / static_cast<float>(Screen::width()), 1.0f - s.y / static_cast<float>(Screen::height())};
}
Vec2 Camera::ViewportToScreenPoint(Vec2 v) const {
    return {v.x * static_cast<float>(Screen::width()), (1.0f - v.y) * static_cast<float>(Screen::height())};
}
Vec2 Camera::ScreenToWorldPoint(Vec2 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec2 Camera::WorldToScreenPoint(Vec2 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

bool Camera::IsVisible(const Rect& b) const { return WorldRect().Overlaps(b); }

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

bool Camera::VisibleByAnyCamera(const Rect& b) {
    for (Camera* cam : Enabled())
        if (cam->IsVisible(b)) return true;
    return false;
}

}  // namespace Engine
