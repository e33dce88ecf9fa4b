#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace Gameplay::PlayCore {

class Enemy;

/// The 18 x 32 cell grid over the camera view that creep paths are laid on.
struct PlayField {
    float w = 0;        // cell width
    float h = 0;        // cell height
    float bottom = 0;   // B: world y of the view's bottom edge
    float centerX = 0;  // C: world x of the view's centre
    float left = 0;     // L
    float right = 0;    // R
    /// The grid of the main camera's view (all zero without a camera).
    static PlayField FromMainCamera();
    /// A view of `width` x `height` world units centred on `center`.
    static PlayField FromView(Engine::Vec2 center, float width, float height);
};

/// A ranged creep's movement path. SetPath builds the geometry once (random
/// choices included); Move advances the creep one frame along it.
class IRangeCreepMovingBase {
public:
    virtual ~IRangeCreepMovingBase() = default;
    virtual void SetPath(float range) = 0;
    /// One frame for the creep: its position, its current speed, the frame time.
    void Move(Enemy& enemy);
    /// The pure step: where a creep at `position` moving at `speed` is after `dt`.
    virtual Engine::Vec2 Step(Engine::Vec2 position, float speed, float dt) = 0;
    /// The point being approached (curve paths: the current curve point).
    virtual Engine::Vec2 CurrentTarget() const = 0;
    virtual std::unique_ptr<IRangeCreepMovingBase> Clone() const = 0;

    PlayField field;
};

/// Moves from `from` towards `to` by at most `maxDelta`, never overshooting.
Engine::Vec2 MoveTowards(Engine::Vec2 from, Engine::Vec2 to, float maxDelta);

}  // namespace Gameplay::PlayCore
