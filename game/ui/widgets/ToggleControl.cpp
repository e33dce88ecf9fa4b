/*
 * Animates a tab when its toggle changes. Switch, called by Start and then on each change, starts
 * Resize, which brings the sizes to 1, takes them to the target scale and finally starts Move or
 * Back. The ids _running and _moving remember the current resize and slide so that a newer one can
 * replace it. Steps use unscaled time, so changing the game's time scale does not slow them.
 */
#include "game/ui/widgets/ToggleControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace Ui::Widgets {
using Engine::Vec2;

namespace {
float RealDelta() { return Engine::Time::unscaledDeltaTime(); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
}  // namespace

void ToggleControl::Start() {
    if (toggle) toggle->onValueChanged.Subscribe(this, [this](bool) { Switch(); });
    // Back returns nonUse to this position, so it has to be read before Switch starts any motion.
    if (nonUse) _startPos = nonUse->anchoredPosition;
    Switch();
}

void ToggleControl::OnDestroy() {
    if (toggle) toggle->onValueChanged.Unsubscribe(this);
}

void ToggleControl::Switch() {
    if (!toggle) return;
    bool on = toggle->isOn();
    if (toggleName) toggleName->SetActive(on);
    // An inactive tab still gets its name shown or hidden above, but starts no sequence and keeps
    // its present size.
    if (!gameObject()->activeInHierarchy()) return;
    if (_running) StopSequence(_running);
    if (on) {
        // Locks the selected tab against a second tap; Switch unlocks it once the toggle is off.
        toggle->interactable = false;
        for (auto* s : scrollView)
            if (s) s->SetNormalizedPosition({0, 1});
        _running = StartSequence(Resize(1.5f));
    } else {
        toggle->interactable = true;
        _running = StartSequence(Resize(1.0f));
    }
}

void ToggleControl::Rotate0Degrees() {
    if (view) view->SetLocalScale({1.5f, 1.5f});
}

void ToggleControl::Rotate45Degrees() {
    if (view) view->SetLocalScale({1, 1});
}

void ToggleControl::Relayout() {
    for (auto* g : {a, b}) {
        if (!g) continue;
        g->SetEnabled(false);
        g->SetEnabled(true);
        g->Layout();
    }
}

Engine::Sequence ToggleControl::Resize(float s) {
    Vec2 from = nonUse ? nonUse->localScale() : Vec2{1, 1};
    float t = 0;
    // ResizeDuration is 0.01 s, so at 60 frames per second one step of about 0.017 s already
    // clamps k to 1 and the loop ends after a single pass.
    while (t < ResizeDuration) {
        t += RealDelta();
        float k = std::clamp(t / ResizeDuration, 0.0f, 1.0f);
        if (choose && baseWidth <= 0) choose->SetLocalScale(Lerp(from, {1, 1}, k));
        if (view) view->SetLocalScale(Lerp(from, {1, 1}, k));
        co_await Engine::NextFrame();
    }
    if (choose && baseWidth <= 0) choose->SetLocalScale({1, 1});
    if (view) view->SetLocalScale({1, 1});
    t = 0;
    while (t < ResizeDuration) {
        t += RealDelta();
        float k = std::clamp(t / ResizeDuration, 0.0f, 1.0f);
        Grow(Lerp({1, 1}, {s, 1}, k).x);
        if (view) view->SetLocalScale(Lerp({1, 1}, {s, s}, k));
        // The width has just changed, so the groups must be laid out again or the neighbours would
        // keep their old places.
        Relayout();
        co_await Engine::NextFrame();
    }
    Grow(s);
    if (view) view->SetLocalScale({s, s});
    Relayout();
    // The slide starts only after the last Relayout because MarkerTarget measures the tab's final
    // place. Stopping the earlier slide keeps two sequences from writing nonUse's position at
    // once.
    if (_moving) StopSequence(_moving);
    _moving = StartSequence(toggle && toggle->isOn() ? Move() : Back());
}

void ToggleControl::Grow(float s) {
    if (baseWidth > 0) {
        // With a baseWidth of 200 and s = 1.5 the tab becomes 300 wide; its height is kept.
        auto* own = Engine::Ui::RectOf(gameObject());
        own->SetSize({baseWidth * s, own->size().y});
    } else if (choose) {
        choose->SetLocalScale({s, 1});
    }
}

Vec2 ToggleControl::MarkerTarget() const {
    // The marker may sit under another parent: line the centres up on screen.
    auto* own = Engine::Ui::RectOf(gameObject());
    Vec2 p = rectTransform->anchoredPosition;
    auto* canvas = own->canvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0) return p;
    Engine::Rect tab = own->ScreenRect(), marker = rectTransform->ScreenRect();
    // Screen distance is divided by the canvas scale to get anchored units: with centres at 540
    // and 240 and a scale of 2, x moves by 150. Only x changes, so the marker keeps its height.
    p.x += (tab.Center().x - marker.Center().x) / scale;
    return p;
}

Engine::Sequence ToggleControl::Move() {
    Vec2 markerFrom = rectTransform ? rectTransform->anchoredPosition : Vec2{};
    Vec2 markerTo = rectTransform ? MarkerTarget() : Vec2{};
    float t = 0;
    while (t < MoveDuration) {
        t += RealDelta();
        float k = std::clamp(t / MoveDuration, 0.0f, 1.0f);
        if (rectTransform) rectTransform->anchoredPosition = Lerp(markerFrom, markerTo, k);
        if (nonUse) nonUse->anchoredPosition = Lerp(_startPos, endPos, k);
        co_await Engine::NextFrame();
    }
    if (rectTransform) rectTransform->anchoredPosition = markerTo;
    if (nonUse) nonUse->anchoredPosition = endPos;
}

// Leaves the shared marker alone, since the newly selected tab's Move pulls it over; two tabs
// writing it would fight.
Engine::Sequence ToggleControl::Back() {
    float t = 0;
    while (t < MoveDuration) {
        t += RealDelta();
        float k = std::clamp(t / MoveDuration, 0.0f, 1.0f);
        if (nonUse) nonUse->anchoredPosition = Lerp(endPos, _startPos, k);
        co_await Engine::NextFrame();
    }
    if (nonUse) nonUse->anchoredPosition = _startPos;
}

}  // namespace Ui::Widgets
