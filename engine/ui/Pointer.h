#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Engine::Ui {

/// One finger's interaction with the UI (screen pixels, y down).
struct PointerEventData {
    int fingerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    GameObject* hit = nullptr;   // the graphic's object under the finger at press
    bool dragging = false;
};

/// Implemented by components that react to touches. The UI routes a press to
/// the nearest handler above the touched graphic that takes presses, and a drag
/// to the nearest one that takes drags (a drag inside a scroll area cancels the
/// press of a button it started on).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    /// Drag handlers that start dragging at once (sliders) instead of after a small move.
    virtual bool DragsImmediately() const { return false; }
    /// Whether a drag starting with this screen movement is this handler's (a vertical list
    /// lets horizontal swipes through to the page view around it).
    virtual bool AcceptsDrag(Vec2 screenDelta) const {
        (void)screenDelta;
        return true;
    }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    /// The press was taken over by a drag elsewhere.
    virtual void OnPointerCancel(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

/// Events for plain touch areas built in code (tap anywhere, hold areas).
class PointerListener : public ComponentT<PointerListener>, public IPointerHandler {
public:
    bool takeDrag = false;
    Event<PointerEventData&> onDown, onUp, onClick, onDrag;
    bool TakesPress() const override { return true; }
    bool TakesDrag() const override { return takeDrag; }
    void OnPointerDown(PointerEventData& e) override { onDown(e); }
    void OnPointerUp(PointerEventData& e) override { onUp(e); }
    void OnPointerClick(PointerEventData& e) override { onClick(e); }
    void OnDrag(PointerEventData& e) override { onDrag(e); }
};

}  // namespace Engine::Ui
