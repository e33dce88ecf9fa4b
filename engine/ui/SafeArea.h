#pragma once
#include "engine/core/GameObject.h"

namespace Engine::Ui {

/// Keeps its RectTransform on the screen's safe area (Screen::safeArea) inside
/// the full-screen parent it sits in (a canvas root): whatever is anchored to
/// its edges stays clear of a notch or a home bar on any screen shape.
class SafeArea : public ComponentT<SafeArea> {
public:
    /// Fits the rectangle now (also done on wake and when the screen changes).
    void Fit();
    void Awake() override { Fit(); }
    void Update() override;

private:
    Rect _fitted{-1, -1, -1, -1};      // the screen size it was fitted for
    Rect _fittedSize{-1, -1, -1, -1};  // and the safe area
};

}  // namespace Engine::Ui
