/*
 * Converts the safe area from pixels to anchor fractions of the screen, and each frame compares it
 * and the screen size with the last fitted values, refitting only on a change.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

void SafeArea::Fit() {
    Rect safe = Screen::safeArea();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    auto* rt = RectOf(gameObject());
    // Pixel rows run down, anchors up.
    rt->anchorMin = {safe.x / w, 1 - (safe.y + safe.h) / h};
    // On a screen 2000 pixels high, safe.y = 100 gives a top anchor of 0.95.
    rt->anchorMax = {(safe.x + safe.w) / w, 1 - safe.y / h};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    _fitted = {safe.x, safe.y, w, h};
    _fittedSize = safe;
}

void SafeArea::Update() {
    Rect safe = Screen::safeArea();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (safe.x != _fittedSize.x || safe.y != _fittedSize.y || safe.w != _fittedSize.w || safe.h != _fittedSize.h ||
        w != _fitted.w || h != _fitted.h)
        Fit();
}

}  // namespace Engine::Ui
