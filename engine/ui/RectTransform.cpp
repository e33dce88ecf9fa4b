/*
 * Computes where UI rectangles lie, from their anchors, pivot and offsets up to screen pixels.
 * Sizes and matrices are worked out on demand by recursing through the parents to the root, with
 * nothing cached, so a change to a parent shows in the next query. Sizes flow down from the root
 * canvas, positions are composed upwards through LocalToParent and LocalToCanvas, and screen
 * queries add the canvas's own mapping.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace Engine::Ui {
namespace {
// Gives the object's canvas only if no parent rectangle encloses it. A canvas nested in another
// rectangle yields null, and that object is sized by its anchors.
Canvas* OwnRootCanvas(const GameObject* g) {
    auto* c = g->GetComponent<Canvas>();
    return c && !g->parent() ? c : (c && !g->parent()->GetComponent<RectTransform>() ? c : nullptr);
}
}  // namespace

Vec2 RectTransform::localScale() const { return gameObject()->transform().localScale(); }
void RectTransform::SetLocalScale(Vec2 s) { gameObject()->transform().SetLocalScale(s); }

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    if (RectTransform* p = parentRect()) return p->size();
    if (Canvas* c = OwnRootCanvas(gameObject())) return c->size();
    return {0, 0};
}

Vec2 RectTransform::size() const {
    // The parent is looked up once per level (ParentSize would look again).
    Vec2 ps{0, 0};
    if (RectTransform* p = parentRect()) ps = p->size();
    else if (Canvas* c = OwnRootCanvas(gameObject())) return c->size();
    // The anchors' share of the parent plus sizeDelta: parent width 800, anchors 0.25 to 0.75 and
    // sizeDelta 20 give 420. Equal anchors leave sizeDelta as the size.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 pv = pivot;
    Vec2 s;
    if (RectTransform* p = parentRect()) {
        Vec2 ps = p->size();
        s = {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    } else if (Canvas* c = OwnRootCanvas(gameObject())) {
        s = c->size();
        // A root canvas is centred whatever its pivot field says, matching the half-size shift in
        // LocalToCanvas.
        pv = {0.5f, 0.5f};
    } else {
        s = size();
    }
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

// The inverse of size(). The pivot point stays put, so the rectangle grows around it. A root
// canvas keeps its canvas size regardless.
void RectTransform::SetSize(Vec2 s) {
    Vec2 ps = ParentSize();
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

// Margins of 10 left and 30 right in a 200-wide parent give width 160 and offset -10, so it spans
// 10 to 170.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::AnchorAt(Vec2 p) {
    // Read before the anchors change, because the size depends on them.
    Vec2 s = size();
    anchorMin = anchorMax = pivot = p;
    sizeDelta = s;
}

// The pivot fraction is applied between the two anchor lines. The parent's rect() is already
// relative to its pivot, so the result is too.
Vec2 RectTransform::LocalPivotPosition() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    float ax0 = pr.x + pr.w * anchorMin.x, ax1 = pr.x + pr.w * anchorMax.x;
    float ay0 = pr.y + pr.h * anchorMin.y, ay1 = pr.y + pr.h * anchorMax.y;
    return {ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x, ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y};
}

Affine2 RectTransform::LocalToParent() const {
    const Transform& t = gameObject()->transform();
    // Being part of the matrix, feedbackScale also scales all descendants, but size() and layouts
    // do not see it.
    Vec2 s = t.localScale() * feedbackScale;
    return Affine2::TRS(LocalPivotPosition(), t.localRotation(), s);
}

Affine2 RectTransform::LocalToCanvas() const {
    if (RectTransform* p = parentRect()) return p->LocalToCanvas() * LocalToParent();
    // The root rectangle: canvas space has its origin at the bottom-left.
    Vec2 s = size();
    return Affine2::Translate({s.x / 2, s.y / 2});
}

// Keeps climbing after a match so that the outermost canvas wins, and stops at the first object
// without a rectangle.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* c = g->GetComponent<Canvas>()) found = c;
        if (!g->GetComponent<RectTransform>()) break;
    }
    return found;
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Affine2 m = LocalToCanvas();
    return c ? c->CanvasToScreen() * m : m;
}

Rect RectTransform::ScreenRect() const {
    Affine2 m = LocalToScreen();
    Rect r = rect();
    // All four corners are needed because rotation can make any of them the extreme one.
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                   m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

// Tested in own space, so a rotated rectangle is hit by its real shape and not its ScreenRect box.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

RectTransform* RectOf(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* r = obj->GetComponent<RectTransform>()) return r;
    return obj->AddComponent<RectTransform>();
}

}  // namespace Engine::Ui
