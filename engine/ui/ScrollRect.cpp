/*
 * Moves a content rectangle behind a view by drag, wheel and inertia. OnDrag places the content
 * from the finger while Update derives a velocity from that movement; after release Update uses
 * the velocity to coast, or pulls the content back when it is past an edge. Overshoot is the
 * shared measure of being out of range: subtracting it from a position puts the content back on
 * its edge. Both Update and SetNormalizedPosition report changes through `_lastNotified`, so an
 * unchanged position is not announced twice.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Ui {
namespace {
// Turns the distance pulled past an edge into a smaller one that approaches but does not reach the
// view size. A pull of 100 in a 550-unit view shows as 50.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
}

float ScrollRect::ScreenToCanvasScale() const {
    RectTransform* v = View();
    Canvas* c = v ? v->canvas() : nullptr;
    return c ? c->scaleFactor() : 1;
}

// Answers "where would the content be at this position" by setting the position briefly, reading
// the matrices and restoring it. The caller sees no change, but the content must not be read by
// others in between. Two opposite corners suffice as long as the content is not rotated against
// the view.
Rect ScrollRect::ContentBoundsInView(Vec2 contentPos) const {
    RectTransform* v = View();
    if (!content || !v) return {};
    Vec2 saved = content->anchoredPosition;
    content->anchoredPosition = contentPos;
    Affine2 toView = v->LocalToCanvas().Inverse() * content->LocalToCanvas();
    content->anchoredPosition = saved;
    Rect r = content->rect();
    Vec2 a = toView.Apply({r.x, r.y}), b = toView.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// With a view spanning 0 to 300 and 500-unit content starting at -250, the content ends at 250 and
// the result is -50. Axes that do not scroll report 0.
Vec2 ScrollRect::Overshoot(Vec2 pos) const {
    RectTransform* v = View();
    if (!content || !v) return {};
    Rect view = v->rect(), c = ContentBoundsInView(pos);
    Vec2 off;
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        float vMax = vMin + vSize, cMax = cMin + cSize;
        if (cSize <= vSize) {
            // Smaller than the view: keep it at the start (left / top).
            return 0.0f;
        }
        if (cMin > vMin) return cMin - vMin;
        if (cMax < vMax) return cMax - vMax;
        return 0.0f;
    };
    if (horizontal) {
        // Content that fits is measured from the left edge, so any shift in either direction
        // counts as overshoot.
        if (c.w <= view.w) off.x = c.x - view.x;
        else off.x = axis(view.x, view.w, c.x, c.w);
    }
    if (vertical) {
        // Vertically the start is the top, hence the comparison of upper edges.
        if (c.h <= view.h) off.y = (c.y + c.h) - (view.y + view.h);
        else off.y = axis(view.y, view.h, c.y, c.h);
    }
    return off;
}

// 0 is left or bottom, 1 is right or top. Content of 500 in a view of 300 has a range of 200, so a
// content edge 50 before the view's gives 0.25.
Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* v = View();
    if (!content || !v) return {0, 0};
    Rect view = v->rect(), c = ContentBoundsInView(content->anchoredPosition);
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        float range = cSize - vSize;
        // Avoids dividing by a range of about zero when the content fits the view.
        if (range <= 0.001f) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / range;
    };
    return {axis(view.x, view.w, c.x, c.w), axis(view.y, view.h, c.y, c.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* v = View();
    if (!content || !v) return;
    Rect view = v->rect(), c = ContentBoundsInView(content->anchoredPosition);
    Vec2 pos = content->anchoredPosition;
    float rx = c.w - view.w, ry = c.h - view.h;
    // Shifts by the gap between the wanted and the current edge, so the content's anchors and
    // pivot need no special handling. An axis without range stays where it is.
    if (rx > 0) pos.x += (view.x - p.x * rx) - c.x;
    if (ry > 0) pos.y += (view.y - p.y * ry) - c.y;
    content->anchoredPosition = pos;
    _velocity = {};
    Vec2 n = normalizedPosition();
    if (n != _lastNotified) {
        // Stored before the callback, so a listener that sets the same position again does not
        // trigger another event.
        _lastNotified = n;
        onValueChanged(n);
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    _dragging = true;
    _velocity = {};
    _dragStartContent = content->anchoredPosition;
    _dragStartPointer = e.pressPosition;  // follow the finger from where it pressed
    _prevContent = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !content) return;
    float s = ScreenToCanvasScale();
    Vec2 d = (e.position - _dragStartPointer) / s;
    d.y = -d.y;  // screen y grows downwards
    // Starts from the position at the beginning of the drag, so the rubber effect is not applied
    // on top of itself with every event.
    Vec2 pos = _dragStartContent;
    if (horizontal) pos.x += d.x;
    if (vertical) pos.y += d.y;
    RectTransform* v = View();
    Vec2 over = Overshoot(pos);
    if (movementType == MovementType::Elastic && v) {
        Rect view = v->rect();
        // Taking off the overshoot gives the edge position; the damped distance is then added to
        // it.
        if (over.x != 0) pos.x = pos.x - over.x + RubberDelta(over.x, view.w);
        if (over.y != 0) pos.y = pos.y - over.y + RubberDelta(over.y, view.h);
    } else if (movementType == MovementType::Clamped) {
        pos -= over;
    }
    content->anchoredPosition = pos;
}

// Keeps the velocity, which Update uses from the next frame on to coast.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

// Climbs from the topmost graphic hit; the first enabled ScrollRect with a scrolling axis gets the
// wheel. Without a graphic under the pointer nobody does.
bool ScrollRect::TakesWheel() const {
    RectTransform* v = View();
    Vec2 at = Input::wheelPosition();
    if (!v || !v->ContainsScreenPoint(at)) return false;
    // Only the list under the pointer, not one behind a popup; the innermost of nested lists.
    Graphic* top = UiSystem::Raycast(at);
    for (GameObject* g = top ? top->gameObject() : nullptr; g; g = g->parent())
        if (auto* s = g->GetComponent<ScrollRect>(); s && s->enabled() && (s->vertical || s->horizontal))
            return s == this;
    return false;
}

// Needs `content`, which Update checks before calling ApplyWheel. Rows of 80 with spacing 10 give
// 90; children of size 1 or less are passed over.
float ScrollRect::WheelStep() const {
    // One notch, one row: the first row's size and the gap after it.
    float gap = 0;
    if (auto* layout = content->GetComponent<LayoutGroup>()) gap = layout->spacing;
    for (auto& child : content->gameObject()->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        float size = vertical ? rt->size().y : rt->size().x;
        if (size > 1) return size + gap;
    }
    return kWheelFallbackStep;
}

void ScrollRect::ApplyWheel() {
    float notches = Input::wheelNotches();
    // The raycast in TakesWheel comes last, so frames without wheel movement skip it.
    if (notches == 0 || _dragging || !TakesWheel()) return;
    Vec2 p = content->anchoredPosition;
    float step = WheelStep() * notches;
    // Turning the wheel up shows what is above (or to the left).
    if (vertical) p.y -= step;
    else if (horizontal) p.x += step;
    p -= Overshoot(p);  // a notch stops at the ends
    content->anchoredPosition = p;
    _velocity = {};
}

// The wheel is applied first, then the motion, and listeners are told once at the end with the
// final position.
void ScrollRect::Update() {
    if (!content) return;
    ApplyWheel();
    float dt = Time::unscaledDeltaTime();
    // Velocities below are divided by dt, so a frame without elapsed time must stop here.
    if (dt <= 0) return;
    Vec2 pos = content->anchoredPosition;
    if (!_dragging) {
        Vec2 over = Overshoot(pos);
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis ? pos.y : pos.x;
            float& vel = axis ? _velocity.y : _velocity.x;
            float o = axis ? over.y : over.x;
            bool enabled = axis ? vertical : horizontal;
            if (!enabled) {
                vel = 0;
                continue;
            }
            // Outside the range the pull back replaces inertia. Each frame removes the share k of
            // the overshoot: dt 0.02 with elasticity 0.1 gives 1 - exp(-0.5), about 0.39. The
            // exponential keeps the return time independent of the frame rate.
            if (movementType == MovementType::Elastic && o != 0) {
                // Critically damped return over about `elasticity` seconds.
                float k = 1 - std::exp(-dt / std::max(0.01f, elasticity) * 2.5f);
                float step = -o * k;
                p += step;
                vel = step / dt;
                // The curve alone would only approach the edge, so the last 0.1 units are closed
                // in one go.
                if (std::fabs(o + step) < 0.1f) {
                    p -= o + step;
                    vel = 0;
                }
            } else if (inertia) {
                // The rate is the share of speed left after one second: 0.25 over half a second
                // leaves half.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                p += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Measured again because the loop has just moved the content; only the axis that hit
            // an end loses its speed.
            Vec2 o = Overshoot(pos);
            pos -= o;
            if (o.x != 0) _velocity.x = 0;
            if (o.y != 0) _velocity.y = 0;
        }
        content->anchoredPosition = pos;
    } else if (inertia) {
        // Blends in the newest movement by dt * 10, a fifth at dt 0.02, so one jerky frame does
        // not decide the release speed.
        Vec2 v = (pos - _prevContent) / dt;
        _velocity = Vec2::Lerp(_velocity, v, std::min(1.0f, dt * 10));
    }
    // Updated in every branch, so the first difference of a drag covers one frame only.
    _prevContent = content->anchoredPosition;
    Vec2 n = normalizedPosition();
    if (n != _lastNotified) {
        _lastNotified = n;
        onValueChanged(n);
    }
}

}  // namespace Engine::Ui
