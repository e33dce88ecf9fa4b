/*
 * Moves tutorial and notice objects in three ways: an endless yoyo tween tied to the object being
 * active, a coroutine that slides a notice once and hides it, and a per-frame sideways mover. The
 * three share no state.
 */
#include "game/ui/tutorial/TutorialMotion.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Ui::Tutorial {

void TutorialTapClaim::OnEnable() {
    auto* rect = Engine::Ui::RectOf(gameObject());
    tweener = Engine::Tweens::To([rect] { return rect->anchoredPosition; },
                                 [rect](const Engine::Vec2& v) { rect->anchoredPosition = v; }, endPos, duration,
                                 gameObject())
                  ->SetEase(Engine::Ease::InOutSine)
                  ->SetLoops(-1, Engine::LoopType::Yoyo)
                  ->SetUpdate(true);
}

void TutorialTapClaim::OnDisable() {
    if (!tweener) return;
    // Rewinding has to come before the kill. The next OnEnable starts from the current position,
    // so a motion stopped halfway would otherwise repeat from there.
    tweener->Rewind();
    tweener->Kill();
    tweener.reset();
}

void TutorialPopupTextView::Moving(const std::string& info) {
    if (infoTut) {
        // The label draws "\r\n" as one line break.
        std::string shown;
        // Drops a carriage return only when a line feed follows: "a\r\nb" becomes "a\nb", while a
        // lone one stays.
        for (size_t i = 0; i < info.size(); ++i)
            if (!(info[i] == '\r' && i + 1 < info.size() && info[i + 1] == '\n')) shown += info[i];
        infoTut->SetText(shown);
    }
    if (objectToMove) objectToMove->SetActive(true);
    StartSequence(Slide());
}

Engine::Sequence TutorialPopupTextView::Slide() {
    double elapsed = 0;
    while (true) {
        // Looked up again after every frame, so the slide ends if the reference has become empty
        // meanwhile.
        auto* rect = objectToMove ? Engine::Ui::RectOf(objectToMove) : nullptr;
        if (!rect) co_return;
        // Tested before the division below, so a timeMoving of 0 jumps straight to the end and
        // hides.
        if (elapsed >= timeMoving) {
            rect->anchoredPosition = {0, endPos};
            objectToMove->SetActive(false);
            co_return;
        }
        const float t = std::clamp(static_cast<float>(elapsed / timeMoving), 0.0f, 1.0f);
        rect->anchoredPosition = {0, startPos + (endPos - startPos) * t};
        co_await Engine::NextFrame();
        elapsed += Engine::Time::unscaledDeltaTime();
    }
}

void MovingUI::Update() {
    if (!rectTransform) return;
    // Here duration is a signed speed. With toPos 100, a step from 99.5 to 100.3 is still stored,
    // and the next frame moves back.
    float x = rectTransform->anchoredPosition.x + duration * Engine::Time::unscaledDeltaTime();
    if (x > toPos) duration = -50;
    else if (x < fromPos) duration = 50;
    rectTransform->anchoredPosition.x = x;
}

}  // namespace Ui::Tutorial
