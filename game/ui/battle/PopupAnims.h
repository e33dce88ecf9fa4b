#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace Engine::Ui {
class RectTransform;
class Toggle;
class Button;
}

namespace Ui::Battle {

/// Base of the results popups' opening motion: built when the component
/// becomes active (unless one is held), played on real time, kept after it
/// completes; killed, rewound and dropped when the component is deactivated.
class PopupAnimBase : public Engine::Component {
public:
    Engine::TweenSequencePtr popupTweener;

    void OnEnable() override;
    void OnDisable() override;
    bool isComplete() const { return popupTweener && popupTweener->IsComplete(); }

protected:
    virtual Engine::TweenSequencePtr Build() = 0;
    virtual void OnCompleted() = 0;
    virtual void OnKilled() = 0;

    // Helpers for the sequences.
    static Engine::TweenPtr ScaleTo(Engine::Ui::RectTransform* r, float to, float seconds, Engine::Ease ease);
    /// Alpha of the CanvasGroup of the rectangle (added when missing).
    static Engine::TweenPtr FadeTo(Engine::Ui::RectTransform* r, float to, float seconds,
                                   Engine::Ease ease = Engine::Ease::Linear);
    static Engine::TweenPtr MoveYTo(Engine::Ui::RectTransform* r, float y, float seconds, Engine::Ease ease);
    static void SetInteractable(Engine::Ui::RectTransform* r, bool on);

private:
    Engine::Sequence BuildNextFrame();
};

/// Defeat screen: board, banner, revive panel, then the continue button.
class GameOverPopupAnim : public Engine::ComponentT<GameOverPopupAnim, PopupAnimBase> {
public:
    Engine::Ref<Engine::Ui::RectTransform> gameOverBanner;
    Engine::Ref<Engine::Ui::RectTransform> gameOverBoard;
    Engine::Ref<Engine::Ui::RectTransform> gameOverRevenge;
    Engine::Ref<Engine::Ui::RectTransform> gameOverReloadButton;
    float revengeEndPosY = 0;

protected:
    Engine::TweenSequencePtr Build() override;
    void OnCompleted() override;
    void OnKilled() override;
};

/// Victory screen: board, banner, then the back-home (claim) button.
class GameWinPopupAnim : public Engine::ComponentT<GameWinPopupAnim, PopupAnimBase> {
public:
    Engine::Ref<Engine::Ui::RectTransform> gameWinBanner;
    Engine::Ref<Engine::Ui::RectTransform> gameWinBoard;
    Engine::Ref<Engine::Ui::RectTransform> backToHome;

protected:
    Engine::TweenSequencePtr Build() override;
    void OnCompleted() override;
    void OnKilled() override;
};

/// New-tank popup: the popup grows in, then its "use" toggle fades in.
class NewTankPopupAnim : public Engine::ComponentT<NewTankPopupAnim, PopupAnimBase> {
public:
    Engine::Ref<Engine::Ui::RectTransform> popup;
    Engine::Ref<Engine::Ui::Toggle> useButton;

protected:
    Engine::TweenSequencePtr Build() override;
    void OnCompleted() override;
    void OnKilled() override;
};

/// Gentle attention pulse of an advert button (real time); disabling it stops the pulse.
class ButtonPulse : public Engine::ComponentT<ButtonPulse> {
public:
    float amount = 0.06f;
    float period = 0.9f;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenPtr _tween;
};

}  // namespace Ui::Battle
