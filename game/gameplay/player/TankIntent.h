#pragma once
// What the player's finger asks of the tank in one frame. A person's fingers,
// the bot's and a replay's all arrive as touches; the feed reads the frame's
// touches once, before anything updates, and every tank reads that intent.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Gameplay::PlayCore {

struct TankIntent {
    /// Fingers looked at for the UI test (more on the screen are ignored).
    static constexpr int MaxFingers = 10;

    /// A finger is on the screen.
    bool touching = false;
    /// The first finger is held down (moved or kept still): the tank drives toward it.
    bool pressed = false;
    /// The first finger left the screen this frame: the skill in slot 0 goes off when ready.
    bool lifted = false;
    /// Where the first finger is (screen pixels).
    Engine::Vec2 finger;
    /// Every finger on the screen, the first one first.
    std::array<Engine::Vec2, MaxFingers> fingers{};
    int fingerCount = 0;

    /// A finger is on a UI control (the tank then neither drives nor fires).
    /// Asked of the UI when called: a control may open during the frame.
    bool OverUi() const;

    /// The intent of the touches of the current frame.
    static TankIntent FromTouches();
};

/// Reads the frame's touches into one intent at the start of each frame; it
/// runs after the input system, which is added before the first tank.
class TankIntentFeed : public Engine::System {
public:
    void PreUpdate() override { _intent = TankIntent::FromTouches(); }
    const TankIntent& intent() const { return _intent; }

    /// The world's feed, added and filled from the current touches on first use.
    static const TankIntentFeed& Ensure(Engine::World& world);

private:
    TankIntent _intent;
};

}  // namespace Gameplay::PlayCore
