#pragma once
#include <cmath>

#include "engine/core/Event.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

/// Horizontal pages (the children of `content`, each as wide as the view) that
/// snap to the nearest page after a drag; a quick flick turns one page.
class PageView : public ComponentT<PageView>, public IPointerHandler {
public:
    Ref<RectTransform> content;
    float snapDuration = 0.25f;      // seconds (unscaled)
    float flickSpeed = 800;          // screen px/s that turn a page
    Event<int> onPageChanged;

    int currentPage() const { return _page; }
    int pageCount() const;
    /// Goes to a page (clamped); animated or at once. Raises onPageChanged when it changes.
    void SetPage(int page, bool animated = true);
    bool isMoving() const { return _animating || _dragging; }

    bool TakesDrag() const override { return true; }
    bool AcceptsDrag(Vec2 d) const override { return std::fabs(d.x) > std::fabs(d.y); }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void Start() override;
    void Update() override;
    /// Lays the pages side by side (done every frame).
    void LayoutPages();
    /// Content x offset of a page (canvas units).
    float PageOffset(int page) const;

private:
    float PageWidth() const;
    int _page = 0;
    bool _dragging = false, _animating = false;
    float _animFrom = 0, _animTo = 0, _animTime = 0;
    float _dragStartX = 0, _dragStartPointer = 0;
    float _velocity = 0;
};

}  // namespace Engine::Ui
