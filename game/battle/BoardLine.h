#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/MainCamera.h"

namespace Manager {

/// The four walls of the play field, fitted to the view: the sides sit on the
/// view's left and right edges ("SiteLine"), the top wall on its top edge, the
/// bottom wall ("BoardLine") on its bottom edge, 2.2 units tall and 1 unit
/// wider than the view. Each wall's collider is scaled with it; the side and top
/// walls' colliders also reach kWallDepth outward from the view.
class BoardLine : public Engine::ComponentT<BoardLine> {
public:
    static constexpr float kWallDepth = 2;

    Engine::Ref<MainCamera> mainCamera;
    Engine::Ref<Engine::SpriteRenderer> background;
    Engine::Ref<Engine::SpriteRenderer> leftLine;
    Engine::Ref<Engine::SpriteRenderer> rightLine;
    Engine::Ref<Engine::SpriteRenderer> topLine;
    Engine::Ref<Engine::SpriteRenderer> bottomLine;

    /// Places and scales the walls for the current view.
    void FitWalls();
    /// Grows the background (keeping its shape) to fill the whole screen around the field.
    void CoverScreen();
    float heightCamera() const { return _mHeightCamera; }
    float widthCamera() const { return _mWidthCamera; }

    void Awake() override;
    void Start() override { FitWalls(); }

private:
    float _mHeightCamera = 0;
    float _mWidthCamera = 0;
    Engine::Vec2 _backgroundSize{0, 0};  // as authored
};

}  // namespace Manager
