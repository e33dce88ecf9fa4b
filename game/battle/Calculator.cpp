/*
 * Turns the main camera's orthographic view into grid cells and scales an object by comparing its
 * wanted size in cells with the bounds its renderer has at the time of the call.
 */
#include "game/battle/Calculator.h"

#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Utils {

Engine::Vec2 Calculator::GetSquareSize(int widthCount, int heightCount) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam || widthCount <= 0 || heightCount <= 0) return {0, 0};
    float h = cam->orthographicSize;
    // orthographicSize is half the view's height. At 5 with aspect 0.5 the view is 5 x 10, so a 5
    // x 10 grid has cells of 1 x 1.
    return {2 * h * cam->aspect() / static_cast<float>(widthCount), 2 * h / static_cast<float>(heightCount)};
}

void Calculator::SetObjectSize(Engine::GameObject* obj, float sizeWidthObject, float sizeHeightObject, int widthGrid,
                               int heightGrid, bool isSquareSize) {
    if (!obj) return;
    auto* renderer = obj->GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (!renderer) return;
    Engine::Vec2 cell = GetSquareSize(widthGrid, heightGrid);
    Engine::Rect bounds = renderer->WorldBounds();
    // Both sizes are divisors below; an object with empty bounds keeps its scale.
    if (bounds.w <= 0 || bounds.h <= 0) return;
    float sx = cell.x * sizeWidthObject / bounds.w;
    float sy = isSquareSize ? sx : cell.y * sizeHeightObject / bounds.h;
    obj->transform().SetLocalScale({sx, sy});
}

}  // namespace Utils
