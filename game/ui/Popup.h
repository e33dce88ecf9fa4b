#pragma once
#include <cstdint>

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
    /// Opened and not closing since: a candidate for the back key.
    bool isOpen() const { return _openedAt != 0 && isShown(); }

    /// Whether the back key closes this popup when it is on top. A popup that
    /// answers false (a results screen) keeps the key to itself and stays.
    virtual bool ClosesOnBack() const { return true; }
    /// The open popup opened last, or nullptr.
    static Popup* Topmost();
    /// The back key's first stop: closes the topmost open popup (or lets it
    /// keep the key) and returns true; false when no popup is open, so the
    /// caller pauses or asks to quit.
    static bool HandleBackKey();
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
    uint64_t _openedAt = 0;  // order of the last Active(); 0 once closing
};

}  // namespace Ui
