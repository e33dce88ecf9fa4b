#include "engine/replay/Recorder.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/core/Time.h"

namespace Engine::Replay {

Recorder::Recorder(Setup setup) : _setup(std::move(setup)) {}

Recorder::~Recorder() {
    if (_file) Input::SetFrameEventHook({});
}

void Recorder::OnSceneBuilding(const std::string& name) {
    Finish();
    if (name == _setup.scene) Begin(World::Get());
}

void Recorder::Begin(World& world) {
    _world = &world;
    _file.emplace();
    _file->gameVersion = _setup.gameVersion;
    _file->scene = _setup.scene;
    _file->probeNames = _setup.probes.names;
    _file->start = CaptureStart(world);
    if (_setup.onStart) _setup.onStart(*_file);
    _seconds = {};
    _due.reset();
    _full = false;
    _events = 0;
    Input::SetFrameEventHook([this](std::vector<InputEvent>& queued) { OnFrame(queued); });
}

void Recorder::OnFrame(std::vector<InputEvent>& queued) {
    if (_full) return;
    // A frame a file cannot hold ends the recording before it (the second the
    // last frame reached is not checked, as in playback); what came before still plays.
    double seconds = Time::State().unscaledDeltaTime;
    if (_file->frames.size() >= Limits::frames || !std::isnormal(seconds) || seconds < 0 ||
        seconds > Limits::frameSeconds || !FitsLimits(queued, _events)) {
        _full = true;
        return;
    }
    // The state now is the state at the end of the last frame.
    if (_due) {
        _file->checkpoints.push_back(TakeCheckpoint(*_world, _setup.probes, *_due, _file->frames.size()));
        _due.reset();
    }
    _events += queued.size();
    _file->frames.push_back({seconds, queued});
    _due = _seconds.Add(seconds);
}

void Recorder::Finish() {
    if (!_file) return;
    Input::SetFrameEventHook({});
    // The file is moved out and reset before the callback, so recording() is already false when
    // onEnd runs.
    ReplayFile done = std::move(*_file);
    _file.reset();
    if (_setup.onEnd) _setup.onEnd(done);
}

}  // namespace Engine::Replay
