/*
 * Fits the walls and the background to the main camera's view. Awake measures the view and covers
 * the screen; FitWalls, run from Start, relies on the height and width stored there. A later call
 * of FitWalls reuses those sizes, while CoverScreen asks the camera again each time.
 */
#include "game/battle/BoardLine.h"

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace Manager {

void BoardLine::Awake() {
    auto* cam = Engine::Camera::main();
    if (cam) _mHeightCamera = 2 * cam->orthographicSize;
    int sw = Engine::Screen::width(), sh = Engine::Screen::height();
    float aspect = cam ? cam->aspect() : (sh > 0 ? static_cast<float>(sw) / static_cast<float>(sh) : 0);
    _mWidthCamera = _mHeightCamera * aspect;
    CoverScreen();
}

void BoardLine::CoverScreen() {
    auto* cam = Engine::Camera::main();
    if (!background || !cam) return;
    // Grown evenly until the whole screen shows art, however the field sits in it.
    if (_backgroundSize.x <= 0) _backgroundSize = background->size;
    Engine::Rect drawn = cam->DrawnRect();
    Engine::Vec2 c = background->transform().position();
    // The art grows around its own centre, so the farther edge decides. With the centre at 0 and a
    // drawn span from -6 to 4, the art needs a width of 12, not 10.
    float needW = 2 * std::max(std::fabs(drawn.x - c.x), std::fabs(drawn.x + drawn.w - c.x));
    float needH = 2 * std::max(std::fabs(drawn.y - c.y), std::fabs(drawn.y + drawn.h - c.y));
    // The larger ratio wins so that both axes are covered, and the 1 keeps the art from shrinking.
    // Art of 10 x 20 that needs 12 x 22 has ratios 1.2 and 1.1 and becomes 12 x 24.
    float k = std::max({1.0f, needW / _backgroundSize.x, needH / _backgroundSize.y});
    // Scales the stored first size, not the current one, so repeated calls do not compound.
    background->size = _backgroundSize * k;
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
    place(leftLine, {0.03f, _mHeightCamera}, {xMin - pad, 0});
    place(rightLine, {0.03f, _mHeightCamera}, {xMax + pad, 0});
    place(topLine, {_mWidthCamera, 0.1f}, {0, h});
    place(bottomLine, {_mWidthCamera + 1, 2.2f}, {0, -h});
    // The thin walls' colliders reach kWallDepth outward: a creep pressed into one (by the
    // tank, whose body may stand past the edge) is pushed back in, never out on the far side.
    auto deepen = [](Engine::SpriteRenderer* wall, Engine::Vec2 out) {
        auto* box = wall ? wall->GetComponent<Engine::BoxCollider2D>() : nullptr;
        if (!box) return;
        const Engine::Vec2 s = wall->transform().localScale();
        // The collider's size and offset are in the wall's local units, so the world depth is
        // divided by the scale. For the left wall, 2 / 0.03 is about 66.7 local units.
        const Engine::Vec2 extra{s.x != 0 ? out.x * kWallDepth / s.x : 0, s.y != 0 ? out.y * kWallDepth / s.y : 0};
        box->SetSize({1 + std::fabs(extra.x), 1 + std::fabs(extra.y)});
        // Shifting by half the added size puts all of the growth on the outer side and leaves the
        // inner face where it was.
        box->SetOffset(extra * 0.5f);
    };
    // Must follow the placing above, because the depth is worked out from the scale set there.
    deepen(leftLine, {-1, 0});
    deepen(rightLine, {1, 0});
    deepen(topLine, {0, 1});
}

}  // namespace Manager
