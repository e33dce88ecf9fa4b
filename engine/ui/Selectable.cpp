/*
 * Turns pointer events into the state of buttons, toggles and sliders, and that state into their
 * look. A press only sets a flag; LateUpdate derives tint and scale from it each time it runs.
 * Toggle and ToggleGroup call each other: switching one on notifies the group, which switches the
 * others off through the same Apply, and this ends because Apply returns at once when nothing
 * changes. Slider clamps a value, moves the fill and handle anchors, then raises its event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace Engine::Ui {

// ---- Selectable ----

Graphic* Selectable::Target() const {
    if (targetGraphic) return targetGraphic;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

bool Selectable::IsInteractable() const {
    return interactable && gameObject() && GroupStateOf(gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}
void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }
void Selectable::OnPointerCancel(PointerEventData&) { _pressed = false; }

void Selectable::LateUpdate() {
    bool on = IsInteractable();
    // A widget locked while held drops its press, so unlocking it before the finger lifts does not
    // bring the pressed look back.
    if (!on) _pressed = false;
    if (Graphic* g = Target(); g && tintOnPress) g->tint = !on ? disabledColor : _pressed ? pressedColor : normalColor;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->feedbackScale = _pressed ? pressedScale : 1;
}

// Puts the resting look back directly, so a widget disabled while held is not left shrunk or
// tinted.
void Selectable::OnDisable() {
    _pressed = false;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->feedbackScale = 1;
    if (Graphic* g = Target(); g && tintOnPress) g->tint = normalColor;
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
    // Refusal is reported only when the button's own flag is off; under a CanvasGroup lock the
    // click falls through to Press, which ignores it silently.
    if (!interactable && gameObject()->activeInHierarchy() && GroupStateOf(gameObject()).interactable) {
        onRefused();
        return;
    }
    Press();
}

void Button::Press() {
    if (!IsInteractable() || !gameObject()->activeInHierarchy()) return;
    onClick();
}

// ---- Toggle ----

void Toggle::Awake() {
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (_group == g) return;
    if (_group) _group->Unregister(this);
    _group = g;
    if (_group) {
        // Registration comes before the notification, and a toggle that joins while on wins: the
        // ones already on in the group are switched off.
        _group->Register(this);
        if (_isOn) _group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (_isOn == on) return;
    // The last toggle on in a group that must keep one stays on.
    if (!on && _group && !_group->allowSwitchOff && _group->ActiveToggle() == this) {
        bool othersOn = false;
        for (Toggle* t : _group->toggles())
            if (t != this && t->_isOn) othersOn = true;
        if (!othersOn) return;
    }
    // The state is stored before the group hears of it. With A on and B being switched on, A's own
    // Apply(false) must find B already on, or the rule about the last toggle would keep A on too.
    _isOn = on;
    if (graphic) graphic->SetEnabled(on);
    // The others' events are raised here, before this toggle's own, and also when this one is set
    // without notification.
    if (on && _group) _group->NotifyToggleOn(this);
    if (notify) onValueChanged(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy() {
    // The group holds plain pointers, so a toggle has to leave the list before it goes away.
    if (_group) _group->Unregister(this);
    _group = nullptr;
}

void Toggle::OnCloned() {
    // The copy joins its own group (the copy of the template's, or the same one).
    ToggleGroup* g = _group;
    // The copied pointer is cleared first; otherwise SetGroup would see the same group, return
    // early and never register the copy.
    _group = nullptr;
    if (g) SetGroup(g);
}

// ---- ToggleGroup ----

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) { std::erase(_toggles, t); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Walks a copy of the list, because an event handler may register or unregister toggles
    // meanwhile.
    for (Toggle* t : std::vector<Toggle*>(_toggles))
        if (t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifts the rule that keeps one toggle on, so the last one can go off as well; the group's own
    // setting is restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(_toggles)) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Start() {
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
}

void ToggleGroup::OnDestroy() {
    // SetGroup(nullptr) unregisters the toggle and so erases from _toggles, hence the loop over a
    // copy.
    for (Toggle* t : std::vector<Toggle*>(_toggles)) t->SetGroup(nullptr);
    _toggles.clear();
}

// ---- Slider ----

float Slider::ClampValue(float v) const {
    // Orders the ends because std::clamp requires lo <= hi; a range given backwards, such as 20 to
    // 10, still works.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and never compare equal to the stored value, so it becomes
    // the lower end.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (nv == _value) {
        // The range and direction are public fields, so the anchors may be out of date even when
        // the value is unchanged.
        UpdateVisuals();
        return;
    }
    _value = nv;
    UpdateVisuals();
    if (notify) onValueChanged(_value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vec2& v, float x) { (axis ? v.y : v.x) = x; };
    // Only the anchors on the slider's axis change. At n = 0.3 the fill spans 0 to 0.3, or 0.7 to
    // 1 when reversed, and the handle sits at 0.3 or 0.7.
    if (fillRect) {
        Vec2 mn = fillRect->anchorMin, mx = fillRect->anchorMax;
        if (reverse) {
            setAxis(mn, 1 - n);
            setAxis(mx, 1);
        } else {
            setAxis(mn, 0);
            setAxis(mx, n);
        }
        fillRect->anchorMin = mn;
        fillRect->anchorMax = mx;
    }
    if (handleRect) {
        Vec2 mn = handleRect->anchorMin, mx = handleRect->anchorMax;
        float p = reverse ? 1 - n : n;
        setAxis(mn, p);
        setAxis(mx, p);
        handleRect->anchorMin = mn;
        handleRect->anchorMax = mx;
    }
}

void Slider::Start() {
    // Brings a value set before the range was narrowed back inside it, without raising an event.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::SetFromScreen(Vec2 screen) {
    // The track is the handle's parent area when there is one, else the slider itself.
    RectTransform* track = handleRect && handleRect->parentRect() ? handleRect->parentRect()
                                                                   : gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    Vec2 local = track->ScreenToLocal(screen);
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Fraction of the track, measured from its left or bottom edge: with r.x = -100, r.w = 200 and
    // local.x = 50 it is 0.75, or 0.25 once reversed. A track without size gives 0 before
    // reversal.
    float n = vertical ? (r.h > 0 ? (local.y - r.y) / r.h : 0) : (r.w > 0 ? (local.x - r.x) / r.w : 0);
    n = Mathf::Clamp01(n);
    if (reverse) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The value jumps to the touched point on press, before any movement.
    if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace Engine::Ui
