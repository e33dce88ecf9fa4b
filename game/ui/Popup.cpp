/*
 * Drives a popup's life through its game object's active flag, its local scale and a single
 * animation sequence. Active and InActive both stop the sequence held in _anim before starting
 * their own, so an opening and a closing never fight over the scale. Each Active also stamps the
 * popup from a shared counter, and Topmost compares those stamps to choose the popup that answers
 * the back key.
 */
#include "game/ui/Popup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Ui {

void Popup::Awake() {
    _rectTransform = Engine::Ui::RectOf(gameObject());
    Setup();
    transform().SetLocalScale({0, 0});
    gameObject()->SetActive(false);
}

bool Popup::isShown() const { return gameObject() && gameObject()->activeSelf(); }

bool Popup::isAnimating() const { return _anim != 0 && IsSequenceRunning(_anim); }

namespace {
uint64_t g_openCount = 0;
}

Popup* Popup::Topmost() {
    if (!Engine::World::Exists()) return nullptr;
    Popup* top = nullptr;
    for (auto* p : Engine::World::Get().FindObjectsOfType<Popup>())
        if (p->isOpen() && (!top || p->_openedAt > top->_openedAt)) top = p;
    return top;
}

bool Popup::HandleBackKey() {
    Popup* top = Topmost();
    if (!top) return false;
    if (top->ClosesOnBack()) top->InActive();
    return true;
}

void Popup::Active() {
    // The counter is raised before it is read, so the first stamp is 1 and 0 stays free to mean
    // "not open".
    _openedAt = ++g_openCount;
    gameObject()->SetActive(true);
    if (_anim) StopSequence(_anim);
    _anim = 0;
    _anim = StartSequence(AnimatePopupOpen());
}

void Popup::InActive() {
    // Cleared before the animation, so a popup still shrinking on screen no longer takes the back
    // key.
    _openedAt = 0;
    if (_anim) StopSequence(_anim);
    _anim = 0;
    if (!gameObject()->activeInHierarchy()) {
        transform().SetLocalScale({0, 0});
        gameObject()->SetActive(false);
        return;
    }
    _anim = StartSequence(AnimatePopupClose());
}

Engine::Sequence Popup::AnimatePopupOpen() {
    const Engine::Vec2 zero{0, 0};
    float timer = 0;
    while (timer < animationTime) {
        // Time is added before the scale is set: with 0.25 s and a 0.05 s frame, the first step
        // already shows a fifth of full size.
        timer += Engine::Time::unscaledDeltaTime();
        float k = std::clamp(timer / animationTime, 0.0f, 1.0f);
        transform().SetLocalScale(zero + (_initialScale - zero) * k);
        co_await Engine::NextFrame();
    }
    transform().SetLocalScale(_initialScale);
}

Engine::Sequence Popup::AnimatePopupClose() {
    const Engine::Vec2 zero{0, 0};
    float timer = 0;
    while (timer < animationTime) {
        timer += Engine::Time::unscaledDeltaTime();
        float k = std::clamp(timer / animationTime, 0.0f, 1.0f);
        transform().SetLocalScale(_initialScale + (zero - _initialScale) * k);
        co_await Engine::NextFrame();
    }
    transform().SetLocalScale(zero);
    gameObject()->SetActive(false);
}

}  // namespace Ui
