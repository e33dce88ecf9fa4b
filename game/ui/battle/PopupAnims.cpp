/*
 * Plays the opening motion of the results and new-tank popups, and a button's pulse. The base
 * class sets the order: OnEnable waits a frame, Build supplies the steps, completion calls
 * OnCompleted, and OnDisable undoes the motion and calls OnKilled. popupTweener is the shared
 * state, and while it is held nothing new is built.
 */
#include "game/ui/battle/PopupAnims.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Ui::Battle {

using Engine::Ease;
using Engine::Tweens;
using Engine::Ui::RectTransform;

void PopupAnimBase::OnEnable() {
    if (popupTweener) return;
    // Built a frame later, once the screen has decided what it shows (the revive panel).
    StartSequence(BuildNextFrame());
}

Engine::Sequence PopupAnimBase::BuildNextFrame() {
    co_await Engine::NextFrame();
    // Tested again after the wait, because two enables within one frame could each have started
    // this sequence.
    if (popupTweener) co_return;
    popupTweener = Build();
    // Auto-kill is off so that the finished sequence can still be rewound by OnDisable and queried
    // by isComplete.
    popupTweener->SetUpdate(true)->SetLink(gameObject())->SetAutoKill(false)->OnComplete([this] { OnCompleted(); });
}

void PopupAnimBase::OnDisable() {
    if (!popupTweener) return;
    // The local copy keeps the sequence alive while the member is cleared for the next OnEnable.
    // Rewind returns the animated values to their start before Kill ends the sequence.
    auto seq = popupTweener;
    popupTweener.reset();
    seq->Rewind();
    seq->Kill();
    OnKilled();
}

Engine::TweenPtr PopupAnimBase::ScaleTo(RectTransform* r, float to, float seconds, Ease ease) {
    // A missing rectangle becomes a wait of the same length, so the steps after it keep their
    // timing.
    if (!r) return Tweens::Delay(seconds);
    return Tweens::Scale(r->transform(), to, seconds)->SetEase(ease);
}

Engine::TweenPtr PopupAnimBase::FadeTo(RectTransform* r, float to, float seconds, Ease ease) {
    if (!r) return Tweens::Delay(seconds);
    auto* group = r->GetComponent<Engine::Ui::CanvasGroup>();
    if (!group) group = r->gameObject()->AddComponent<Engine::Ui::CanvasGroup>();
    return Tweens::To([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, to, seconds,
                      r->gameObject())
        ->SetEase(ease);
}

Engine::TweenPtr PopupAnimBase::MoveYTo(RectTransform* r, float y, float seconds, Ease ease) {
    if (!r) return Tweens::Delay(seconds);
    return Tweens::To([r] { return r->anchoredPosition.y; }, [r](const float& v) { r->anchoredPosition.y = v; }, y,
                      seconds, r->gameObject())
        ->SetEase(ease);
}

void PopupAnimBase::SetInteractable(RectTransform* r, bool on) {
    if (!r) return;
    if (auto* b = r->GetComponent<Engine::Ui::Selectable>()) b->interactable = on;
}

// ---- defeat ----

Engine::TweenSequencePtr GameOverPopupAnim::Build() {
    // Join runs beside the step appended before it, so the 0.4 s fade adds nothing to the 0.5 s
    // scale. Without the revenge panel the total is 0.5 + 0.5 + 0.75 + 0.5 + 1 = 3.25 s; with it,
    // 5.75 s.
    auto seq = Tweens::NewSequence();
    seq->AppendInterval(0.5f);
    seq->Append(ScaleTo(gameOverBoard, 1, 0.5f, Ease::InOutSine));
    seq->Join(FadeTo(gameOverBoard, 1, 0.4f));
    seq->Append(ScaleTo(gameOverBanner, 1.2f, 0.75f, Ease::InExpo));
    seq->Append(ScaleTo(gameOverBanner, 1, 0.5f, Ease::OutExpo));
    // Read once, while building: showing or hiding the panel later does not change the sequence.
    if (gameOverRevenge && gameOverRevenge->gameObject()->activeSelf()) {
        seq->Append(MoveYTo(gameOverRevenge, revengeEndPosY, 1, Ease::InOutSine));
        seq->Join(FadeTo(gameOverRevenge, 1, 1));
        seq->AppendInterval(1.5f);
    }
    seq->Append(FadeTo(gameOverReloadButton, 1, 1));
    return seq;
}

// The button is unlocked only when the whole motion has ended, and OnKilled locks it again for the
// next opening.
void GameOverPopupAnim::OnCompleted() { SetInteractable(gameOverReloadButton, true); }
void GameOverPopupAnim::OnKilled() { SetInteractable(gameOverReloadButton, false); }

// ---- victory ----

Engine::TweenSequencePtr GameWinPopupAnim::Build() {
    auto seq = Tweens::NewSequence();
    seq->AppendInterval(0.5f);
    seq->Append(ScaleTo(gameWinBoard, 1, 0.5f, Ease::InOutSine));
    seq->Join(FadeTo(gameWinBoard, 1, 0.4f));
    seq->Append(ScaleTo(gameWinBanner, 1.2f, 0.75f, Ease::InExpo));
    seq->Append(ScaleTo(gameWinBanner, 1, 0.5f, Ease::OutExpo));
    seq->Append(FadeTo(backToHome, 1, 1));
    return seq;
}

void GameWinPopupAnim::OnCompleted() { SetInteractable(backToHome, true); }
void GameWinPopupAnim::OnKilled() { SetInteractable(backToHome, false); }

// ---- new tank ----

Engine::TweenSequencePtr NewTankPopupAnim::Build() {
    auto seq = Tweens::NewSequence();
    seq->Append(ScaleTo(popup, 1, 0.75f, Ease::InExpo));
    seq->Join(FadeTo(popup, 1, 1, Ease::InOutSine));
    // Without a useButton, FadeTo gets null and the last step is a plain 0.5 s wait.
    RectTransform* use = useButton ? Engine::Ui::RectOf(useButton->gameObject()) : nullptr;
    seq->Append(FadeTo(use, 1, 0.5f, Ease::InOutSine));
    return seq;
}

void NewTankPopupAnim::OnCompleted() {
    if (useButton) useButton->interactable = true;
}
void NewTankPopupAnim::OnKilled() {
    if (useButton) useButton->interactable = false;
}

// ---- attention pulse ----

void ButtonPulse::OnEnable() {
    transform().SetLocalScale({1, 1});
    // With the defaults the scale swings between 1 and 1.06, 0.45 s each way, so a full pulse
    // takes 0.9 s.
    _tween = Tweens::Scale(transform(), 1 + amount, period / 2)
                 ->SetEase(Ease::InOutSine)
                 ->SetLoops(-1, Engine::LoopType::Yoyo)
                 ->SetUpdate(true)
                 ->SetLink(gameObject());
}

void ButtonPulse::OnDisable() {
    if (_tween) _tween->Kill();
    _tween.reset();
    // The pulse can be killed at any size, so the scale is put back by hand.
    transform().SetLocalScale({1, 1});
}

}  // namespace Ui::Battle
