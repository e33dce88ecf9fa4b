/*
 * Places four wall sprites around the camera's view. Awake measures the view and FitWalls uses
 * those sizes, so Awake has to run first.
 */
#include "game/core/BoardLine.h"

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"

namespace Manager {

void BoardLine::Awake() {
    if (auto* cam = Engine::Camera::main()) _mHeightCamera = 2 * cam->orthographicSize;
    int sw = Engine::Screen::width(), sh = Engine::Screen::height();
    // With orthographicSize 5 the height is 10, and a 1080 by 1920 screen gives width 5.625. A
    // screen height of 0 gives width 0 instead of a division by zero.
    _mWidthCamera = sh > 0 ? _mHeightCamera * static_cast<float>(sw) / static_cast<float>(sh) : 0;
}

void BoardLine::FitWalls() {
    float h = _mHeightCamera / 2;
    float pad = mainCamera ? mainCamera->paddingLeftAndRight : 0;
    float xMin = mainCamera ? mainCamera->xMinCamera : -_mWidthCamera / 2 + pad;
    float xMax = mainCamera ? mainCamera->xMaxCamera : _mWidthCamera / 2 - pad;
    auto place = [](Engine::SpriteRenderer* wall, Engine::Vec2 scale, Engine::Vec2 at) {
        if (!wall) return;
        wall->transform().SetLocalScale(scale);
        wall->transform().SetPosition(at);
    };
    // The side walls stand pad outside the xMin..xMax limits: xMin -2.3 with pad 0.5 puts the left
    // wall at -2.8.
    place(leftLine, {0.03f, _mHeightCamera}, {xMin - pad, 0});
    place(rightLine, {0.03f, _mHeightCamera}, {xMax + pad, 0});
    place(topLine, {_mWidthCamera, 0.1f}, {0, h});
    place(bottomLine, {_mWidthCamera + 1, 2.2f}, {0, -h});
}

// A reference field added to this class needs a line here, or a clone keeps the reference it was
// copied with.
void BoardLine::RemapReferences(const Engine::CloneMap& map) {
    mainCamera = map.Remap(mainCamera);
    background = map.Remap(background);
    leftLine = map.Remap(leftLine);
    rightLine = map.Remap(rightLine);
    topLine = map.Remap(topLine);
    bottomLine = map.Remap(bottomLine);
}

}  // namespace Manager
