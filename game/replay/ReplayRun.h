#pragma once
// Replays on the command line: --record FILE, --replay FILE, the window's
// ring of the last battles, and what a playback run reports at its end.
#include <memory>
#include <vector>

#include "engine/app/Application.h"

namespace Game::Replay {

/// The flags --record and --replay.
std::vector<Engine::Flag> Flags();

/// Puts replays into the game's hooks: `install` runs playback's preparation
/// before it and the recorder or the player after it; the backend is wrapped
/// for playback; the end of the run finishes a recording and reports a
/// playback (exit code 3 when it diverged).
void AddTo(Engine::GameHooks& hooks);

}  // namespace Game::Replay
