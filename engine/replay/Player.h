#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayState.h"
#include "engine/replay/StateTrace.h"

namespace Engine {
class World;
}

namespace Engine::Replay {

/// Where a playback first left the recording.
struct Divergence {
    uint32_t second = 0;
    uint64_t frame = 0;
    std::string detail;  // what differs
    /// "replay diverges at 41 s: ..."
    std::string Message() const;
};

/// Plays a recording back: restores the start, then feeds each recorded
/// frame's input in place of live input and compares every checkpoint.
/// The caller steps the world with NextSeconds() until Done().
class Player {
public:
    Player(ReplayFile replay, Probes probes);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Restores the recorded start (random source, time, screen, input, and a
    /// clock that follows the replay) and takes over input. Call it before the
    /// replay's scene is loaded.
    void Begin(World& world);
    /// Gives input back and the system clock.
    void End();

    bool Done() const { return _next >= _replay.frames.size(); }
    /// Seconds of the next frame to step.
    double NextSeconds() const { return Done() ? 0 : _replay.frames[_next].seconds; }
    size_t framesPlayed() const { return _next; }
    double secondsPlayed() const { return _seconds.elapsed(); }
    size_t checkpointsMatched() const { return _matched; }
    const std::optional<Divergence>& divergence() const { return _divergence; }
    const ReplayFile& replay() const { return _replay; }
    /// Dumps the state before every frame it plays (nullptr: none).
    void SetTrace(std::unique_ptr<StateTrace> trace) { _trace = std::move(trace); }
    bool tracing() const { return _trace != nullptr; }

private:
    void OnFrame(std::vector<InputEvent>& queued);
    void Compare(const Checkpoint& now);

    ReplayFile _replay;
    Probes _probes;
    World* _world = nullptr;
    ManualClock _clock;
    bool _active = false;
    size_t _next = 0;
    size_t _nextCheckpoint = 0;
    size_t _matched = 0;
    SecondCounter _seconds;
    std::optional<uint32_t> _due;
    std::optional<Divergence> _divergence;
    std::unique_ptr<StateTrace> _trace;
};

}  // namespace Engine::Replay
