#pragma once
// A text dump of the scene's state, frame by frame, for finding where two runs
// of one replay part (two builds, two machines): diff the two files, the first
// differing line names the frame and the object.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/replay/ReplayFile.h"

namespace Engine {
class World;
}

namespace Engine::Replay {

class StateTrace {
public:
    /// Writes to `path` (truncated); ok() is false when it cannot be opened.
    explicit StateTrace(const std::string& path);
    ~StateTrace();
    StateTrace(const StateTrace&) = delete;
    StateTrace& operator=(const StateTrace&) = delete;

    bool ok() const { return _file != nullptr; }
    /// One frame: the random source's state, then every scene object in
    /// hierarchy order (name, active flag, transform, a body's velocity) with
    /// the numbers' exact bits.
    void Write(const World& world, uint64_t frame);
    /// The recorded start: time, fixed-step phase, frame count, screen.
    void WriteStart(const StartState& start);
    /// The touches a frame is about to play, and its seconds.
    void WriteInput(double seconds, const std::vector<InputEvent>& events);

private:
    std::FILE* _file = nullptr;
};

}  // namespace Engine::Replay
