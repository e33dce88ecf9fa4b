/*
 * Scrolls a strip of equally wide pages by moving the content's x, where page p rests at minus p
 * page widths. A drag moves the content directly and tracks a velocity; its end picks a page and
 * hands it to SetPage, which starts the snap that Update then plays frame by frame. Dragging and
 * snapping exclude each other, since beginning a drag stops the animation.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine::Ui {

float PageView::PageWidth() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt->size().x : 0;
}

// Counts with the same filter LayoutPages uses, so page numbers and positions agree.
int PageView::pageCount() const {
    if (!content) return 0;
    int n = 0;
    for (auto& ch : content->gameObject()->children())
        if (ch->activeSelf() && !ch->IsDestroyed() && ch->GetComponent<RectTransform>()) ++n;
    return n;
}

float PageView::PageOffset(int page) const { return static_cast<float>(page) * PageWidth(); }

// Leaves the content's x alone, so calling it each frame does not disturb a snap. With 400-unit
// pages the third sits at x 800.
void PageView::LayoutPages() {
    if (!content) return;
    float w = PageWidth();
    int i = 0;
    for (auto& ch : content->gameObject()->children()) {
        if (!ch->activeSelf() || ch->IsDestroyed()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {w, 0};
        rt->anchoredPosition = {static_cast<float>(i) * w, 0};
        ++i;
    }
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {static_cast<float>(i) * w, 0};
    content->anchoredPosition.y = 0;
}

void PageView::SetPage(int page, bool animated) {
    int n = pageCount();
    // With no pages the upper bound becomes 0, which keeps the clamp range valid.
    page = std::clamp(page, 0, std::max(0, n - 1));
    bool changed = page != _page;
    _page = page;
    LayoutPages();
    if (content) {
        float target = -PageOffset(page);
        if (animated && snapDuration > 0) {
            _animating = true;
            _animFrom = content->anchoredPosition.x;
            _animTo = target;
            _animTime = 0;
        } else {
            _animating = false;
            content->anchoredPosition.x = target;
        }
    }
    // Raised last, so listeners see the new page already set; an animated move is only starting
    // then.
    if (changed) onPageChanged(_page);
}

void PageView::Start() { SetPage(_page, false); }

void PageView::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    _dragging = true;
    _animating = false;
    _dragStartX = content->anchoredPosition.x;
    _dragStartPointer = e.pressPosition.x;  // follow the finger from where it pressed
    _velocity = 0;
}

void PageView::OnDrag(PointerEventData& e) {
    if (!_dragging || !content) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    float s = c ? c->scaleFactor() : 1;
    // Measured from the start of the drag rather than added up per event, so the resistance below
    // is not applied repeatedly. Dividing by the scale turns screen pixels into canvas units.
    float x = _dragStartX + (e.position.x - _dragStartPointer) / s;
    float minX = -PageOffset(std::max(0, pageCount() - 1)), maxX = 0;
    // Resist beyond the first and last page.
    if (x > maxX) x = maxX + (x - maxX) * 0.3f;
    // If the last page rests at -800, a pull to -900 shows as -830.
    if (x < minX) x = minX + (x - minX) * 0.3f;
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) _velocity = Mathf::LerpUnclamped(_velocity, e.delta.x / dt, 0.5f);
    content->anchoredPosition.x = x;
}

void PageView::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    float w = PageWidth();
    if (!content || w <= 0) return;
    float pos = -content->anchoredPosition.x / w;
    int startPage = static_cast<int>(std::lround(-_dragStartX / w));
    int target = static_cast<int>(std::lround(pos));
    // A flick counts only if the nearest page is still the starting one. With 400-unit pages,
    // going from -400 to -500 rounds back to page 1, but a fast leftward flick makes it page 2.
    // SetPage clamps the result at the ends.
    if (std::fabs(_velocity) >= flickSpeed && target == startPage) target = startPage + (_velocity < 0 ? 1 : -1);
    SetPage(target, true);
}

void PageView::Update() {
    if (!_dragging) LayoutPages();
    if (!_animating || !content) return;
    _animTime += Time::unscaledDeltaTime();
    float t = snapDuration > 0 ? Mathf::Clamp01(_animTime / snapDuration) : 1;
    // Halfway through the time, 0.875 of the distance is already covered.
    float e = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out
    content->anchoredPosition.x = Mathf::LerpUnclamped(_animFrom, _animTo, e);
    if (t >= 1) _animating = false;
}

}  // namespace Engine::Ui
