#pragma once
#include "engine/core/GameObject.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Ui {

/// Base of every popup: hidden at scale zero when created, scales in when
/// opened (Active) and out when closed (InActive), on real time so it moves
/// while the battle is paused. A later open or close replaces a running one.
class Popup : public Engine::ComponentT<Popup> {
public:
    /// Seconds an open or close animation takes.
    float animationTime = 0.25f;

    virtual void Active();
    virtual void InActive();
    Engine::Sequence AnimatePopupOpen();
    Engine::Sequence AnimatePopupClose();

    /// Shown (opening, open or closing).
    bool isShown() const;
    bool isAnimating() const;
    Engine::Ui::RectTransform* rectTransform() const { return _rectTransform; }

    void Awake() override;

protected:
    /// The popup's own creation step; runs before it is hidden.
    virtual void Setup() {}

    Engine::Ui::RectTransform* _rectTransform = nullptr;
    Engine::Vec2 _initialScale{1, 1};

private:
    Engine::SequenceId _anim = 0;
};

}  // namespace Ui
