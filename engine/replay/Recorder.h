#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayState.h"

namespace Engine::Replay {

/// Records every run of one scene: the start state when the scene is about
/// to be built, then each frame's seconds and raw input, and a checkpoint at
/// every whole second. Leaving the scene (or Finish) ends the recording.
class Recorder : public System {
public:
    struct Setup {
        std::string scene;        // the scene whose runs are recorded
        std::string gameVersion;  // written into every file
        Probes probes;
        /// Adds the game's part of the start (settings, documents, info).
        std::function<void(ReplayFile&)> onStart;
        /// A recording ended; the game keeps it where it wants.
        std::function<void(ReplayFile&)> onEnd;
    };
    explicit Recorder(Setup setup);
    ~Recorder() override;

    void OnSceneBuilding(const std::string& name) override;
    /// Ends a recording in progress (the application is quitting).
    void Finish();
    bool recording() const { return _file.has_value(); }

private:
    void Begin(World& world);
    void OnFrame(std::vector<InputEvent>& queued);

    Setup _setup;
    World* _world = nullptr;
    std::optional<ReplayFile> _file;
    SecondCounter _seconds;
    std::optional<uint32_t> _due;  // a second reached by the last frame
    bool _full = false;            // a frame past the file's limits ended the recording
    size_t _events = 0;
};

}  // namespace Engine::Replay
