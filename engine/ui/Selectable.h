#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Engine::Ui {

/// Base of pressable widgets: interactable flag and press feedback (a tint of
/// the target graphic and a small scale-down while held).
class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    /// Graphic tinted on press (nullptr = the object's own Graphic).
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::RGBA(200, 200, 200);
    Color disabledColor = Color::RGBA(200, 200, 200, 128);
    bool tintOnPress = true;
    float pressedScale = 0.95f;  // 1 = no scale feedback

    /// interactable and not locked by a CanvasGroup.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    bool TakesPress() const override { return true; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerCancel(PointerEventData&) override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Graphic* Target() const;
    bool _pressed = false;
};

class Button : public ComponentT<Button, Selectable> {
public:
    Event<> onClick;
    /// A click on the button while it is switched off (`interactable` false):
    /// the place to say why nothing happens.
    Event<> onRefused;
    void OnPointerClick(PointerEventData&) override;
    /// Clicks as if touched (ignored when not interactable).
    void Press();
};

class Toggle;

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    bool allowSwitchOff = false;
    ToggleGroup() = default;
    /// A copy starts empty: cloned toggles register themselves with it.
    ToggleGroup(const ToggleGroup& o) : ComponentT<ToggleGroup>(o), allowSwitchOff(o.allowSwitchOff) {}
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// Turns the others off (with their events).
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return _toggles; }
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Toggle*> _toggles;
};

class Toggle : public ComponentT<Toggle, Selectable> {
public:
    Event<bool> onValueChanged;
    /// Shown while on (a check mark); optional.
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    /// Sets the state, raising onValueChanged when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData&) override;
    void Awake() override;
    void OnDestroy() override;
    void OnCloned() override;

private:
    void Apply(bool on, bool notify);
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

/// A value between minValue and maxValue, dragged along its rectangle.
class Slider : public ComponentT<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    /// Stretched from the start to the value (anchors); optional.
    Ref<RectTransform> fillRect;
    /// Placed at the value (anchors); optional.
    Ref<RectTransform> handleRect;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    /// Clamped (and rounded for whole numbers) value.
    float ClampValue(float v) const;

    bool TakesDrag() const override { return true; }
    bool DragsImmediately() const override { return true; }
    void OnPointerDown(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override {}
    void Start() override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void SetFromScreen(Vec2 screen);
    float _value = 0;
};

}  // namespace Engine::Ui
