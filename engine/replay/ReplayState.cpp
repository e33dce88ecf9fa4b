/*
 * Copies engine state out of the running world into a StartState and back again, and condenses a
 * world into a checkpoint. CaptureStart and RestoreStart mirror each other field by field, so a
 * field added to one needs its partner in the other; the clock is the exception. SecondCounter
 * supplies the whole second that a checkpoint is labelled with.
 */
#include "engine/replay/ReplayState.h"

#include <cmath>

#include "engine/time/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"

namespace Engine::Replay {

StartState CaptureStart(World& world) {
    StartState s;
    auto words = Random::GetState();
    for (int i = 0; i < 4; ++i) s.random[i] = words.s[i];
    s.clockUtcTicks = Clock::Get().UtcTicks();
    // Asked for at the captured instant, since a zone's offset can change over the year.
    s.clockOffsetSeconds = Clock::Get().LocalOffsetSeconds(s.clockUtcTicks);
    const TimeState& t = world.time();
    s.time = t.time;
    s.unscaledTime = t.unscaledTime;
    s.timeScale = t.timeScale;
    s.fixedDeltaTime = t.fixedDeltaTime;
    s.fixedAccumulator = t.fixedAccumulator;
    s.maximumDeltaTime = t.maximumDeltaTime;
    s.frameCount = t.frameCount;
    s.screenWidth = Screen::width();
    s.screenHeight = Screen::height();
    s.input = Input::Snapshot();
    return s;
}

void RestoreStart(World& world, const StartState& s) {
    Random::StateWords words;
    for (int i = 0; i < 4; ++i) words.s[i] = s.random[i];
    Random::SetState(words);
    TimeState& t = world.time();
    t.time = s.time;
    t.unscaledTime = s.unscaledTime;
    t.timeScale = s.timeScale;
    t.fixedDeltaTime = s.fixedDeltaTime;
    t.fixedAccumulator = s.fixedAccumulator;
    t.maximumDeltaTime = s.maximumDeltaTime;
    t.frameCount = s.frameCount;
    Screen::SetSize(s.screenWidth, s.screenHeight);
    Input::Restore(s.input);
}

Checkpoint TakeCheckpoint(const World& world, const Probes& probes, uint32_t second, uint64_t frame) {
    Checkpoint c;
    c.second = second;
    c.frame = frame;
    c.hash = SceneStateHash(world);
    if (probes.read) {
        c.values.reserve(probes.names.size());
        probes.read(c.values);
        // Keeps values and names the same length whatever the callback did: extra values are
        // dropped and absent ones become 0.
        c.values.resize(probes.names.size());
    }
    return c;
}

std::optional<uint32_t> SecondCounter::Add(double seconds) {
    _elapsed += seconds;
    // A little slack so 60 frames of 1/60 s make a second.
    if (_elapsed + 1e-9 < _next) return std::nullopt;
    // Uses the same slack as the test above. A long frame reports only the last second it reached:
    // 0.5 followed by 2.7 gives 3.2, so 3 is returned, _next becomes 4, and seconds 1 and 2 are
    // never reported.
    auto reached = static_cast<uint32_t>(std::floor(_elapsed + 1e-9));
    _next = reached + 1;
    return reached;
}

}  // namespace Engine::Replay
