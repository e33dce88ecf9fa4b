/*
 * Turns the main camera's centre, half-height and aspect into world-space edges, raw and padded.
 * At the origin with size 5 and aspect 0.5, x spans ±2.5, or ±1.8 after the 0.7 padding.
 */
#include "game/battle/MainCamera.h"

namespace Manager {

void MainCamera::Refresh() {
    _mainCamera = Engine::Camera::main();
    if (!_mainCamera) return;
    Engine::Vec2 p = _mainCamera->transform().position();
    float h = _mainCamera->orthographicSize;
    float w = h * _mainCamera->aspect();
    xMinCameraFloat = p.x - w;
    xMaxCameraFloat = p.x + w;
    yMinCameraFloat = p.y - h;
    yMaxCameraFloat = p.y + h;
    xMinCamera = xMinCameraFloat + paddingLeftAndRight;
    xMaxCamera = xMaxCameraFloat - paddingLeftAndRight;
    yMinCamera = yMinCameraFloat + paddingTopAndBottom;
    yMaxCamera = yMaxCameraFloat - paddingTopAndBottom;
}

}  // namespace Manager
