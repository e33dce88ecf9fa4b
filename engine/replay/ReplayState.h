#pragma once
// What recording and playback share: the engine state a run starts from and
// the per-second checkpoints.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"

namespace Engine {
class World;
}

namespace Engine::Replay {

/// Named numbers the game adds to each checkpoint (tank health, enemies, ...),
/// so a divergence can say what differs.
struct Probes {
    std::vector<std::string> names;
    std::function<void(std::vector<double>& values)> read;  // fills one value per name
};

/// The random source, wall clock, world time, screen size and input as they are now.
StartState CaptureStart(World& world);
/// Puts them back (the clock is the caller's, set to the recorded start).
void RestoreStart(World& world, const StartState& start);

/// The checkpoint of the current state: the hash of the scene's objects and the probes.
Checkpoint TakeCheckpoint(const World& world, const Probes& probes, uint32_t second, uint64_t frame);

/// Counts replay time frame by frame and says when a whole second is reached.
class SecondCounter {
public:
    /// Adds a frame of `seconds`; the whole second it reached, if any.
    std::optional<uint32_t> Add(double seconds);
    double elapsed() const { return _elapsed; }

private:
    double _elapsed = 0;
    uint32_t _next = 1;
};

}  // namespace Engine::Replay
