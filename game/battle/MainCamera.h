#pragma once
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace Manager {

/// Bounds of the play field taken from the main camera when it is created.
class MainCamera : public Engine::ComponentT<MainCamera> {
public:
    float xMinCamera = 0, xMaxCamera = 0;  // view edges moved in by paddingLeftAndRight
    float yMinCamera = 0, yMaxCamera = 0;  // view edges moved in by paddingTopAndBottom
    float xMinCameraFloat = 0, xMaxCameraFloat = 0, yMinCameraFloat = 0, yMaxCameraFloat = 0;  // the view's edges
    float paddingLeftAndRight = 0.7f;
    float paddingTopAndBottom = 1.5f;

    /// Records the bounds from the main camera (no-op without one).
    void Refresh();
    Engine::Camera* camera() const { return _mainCamera; }

    void Awake() override { Refresh(); }

private:
    Engine::Camera* _mainCamera = nullptr;
};

}  // namespace Manager
