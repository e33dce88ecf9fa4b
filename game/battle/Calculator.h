#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Utils {

/// Sizes relative to the main camera's view divided into a grid of cells.
class Calculator {
public:
    /// Size of one cell of a widthCount x heightCount grid over the view;
    /// (0, 0) without a main camera.
    static Engine::Vec2 GetSquareSize(int widthCount, int heightCount);
    /// Scales `obj` so its renderer covers sizeWidth x sizeHeight cells; with
    /// `isSquareSize` only the width is fitted and the scale is uniform.
    /// Exact when the object's scale is 1 before the call.
    static void SetObjectSize(Engine::GameObject* obj, float sizeWidthObject, float sizeHeightObject, int widthGrid,
                              int heightGrid, bool isSquareSize);
};

}  // namespace Utils
