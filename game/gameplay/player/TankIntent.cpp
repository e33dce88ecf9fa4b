/*
 * Condenses the current touches into one intent: the first finger decides driving and lifting,
 * while the positions of up to MaxFingers serve the UI test. Ensure fills a newly added feed at
 * once, so its first reader does not get an empty intent.
 */
#include "game/gameplay/player/TankIntent.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace Gameplay::PlayCore {

using Engine::Input;
using Engine::TouchPhase;

bool TankIntent::OverUi() const {
    for (int i = 0; i < fingerCount; ++i)
        if (Input::IsPointerOverUI(fingers[static_cast<size_t>(i)])) return true;
    return false;
}

TankIntent TankIntent::FromTouches() {
    TankIntent intent;
    intent.fingerCount = std::min(Input::touchCount(), MaxFingers);
    for (int i = 0; i < intent.fingerCount; ++i) intent.fingers[static_cast<size_t>(i)] = Input::GetTouch(i).position;
    // GetTouch(0) needs a touch; the default intent already means no finger.
    if (Input::touchCount() == 0) return intent;
    const Engine::Touch& first = Input::GetTouch(0);
    intent.touching = true;
    intent.finger = first.position;
    intent.pressed = first.phase == TouchPhase::Moved || first.phase == TouchPhase::Stationary;
    // touching stays true on this frame, which lets MovingStep reach its lifted branch.
    intent.lifted = first.phase == TouchPhase::Ended;
    return intent;
}

const TankIntentFeed& TankIntentFeed::Ensure(Engine::World& world) {
    if (auto* feed = world.GetSystem<TankIntentFeed>()) return *feed;
    auto* feed = world.AddOwnedSystem<TankIntentFeed>();
    feed->PreUpdate();  // this frame's touches are already in
    return *feed;
}

}  // namespace Gameplay::PlayCore
