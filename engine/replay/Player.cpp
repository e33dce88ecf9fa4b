/*
 * Replays a recording by taking over the input queue through the frame event hook. Begin restores
 * the start state, installs a manual clock and sets the hook; End removes the hook and the clock.
 * On each hook call OnFrame first checks the state left by the frame before, then queues the next
 * frame's events and advances the clock. Compare keeps the first mismatch and counts the
 * checkpoints that agree.
 */
#include "engine/replay/Player.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"

namespace Engine::Replay {
namespace {
std::string Hex(uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}
std::string Number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.6g", v);
    return s;
}
// Two NaNs count as equal, which plain == would deny; 0.0 and -0.0 also match.
bool SameBits(double a, double b) { return a == b || (a != a && b != b); }
}  // namespace

std::string Divergence::Message() const {
    return "replay diverges at " + std::to_string(second) + " s: " + detail;
}

Player::Player(ReplayFile replay, Probes probes) : _replay(std::move(replay)), _probes(std::move(probes)) {}

Player::~Player() { End(); }

void Player::Begin(World& world) {
    _world = &world;
    RestoreStart(world, _replay.start);
    if (_trace) _trace->WriteStart(_replay.start);
    _clock = ManualClock(_replay.start.clockUtcTicks, _replay.start.clockOffsetSeconds);
    Clock::Set(&_clock);
    _active = true;
    Input::SetFrameEventHook([this](std::vector<InputEvent>& queued) { OnFrame(queued); });
}

void Player::End() {
    // The destructor calls End as well, so a second call must do nothing.
    if (!_active) return;
    _active = false;
    Input::SetFrameEventHook({});
    // If another clock has been installed since Begin, it stays in place.
    if (&Clock::Get() == &_clock) Clock::Set(nullptr);
}

void Player::OnFrame(std::vector<InputEvent>& queued) {
    // A second reached by a frame can be checked only after the world has stepped that frame,
    // which is when the next call arrives. `_next` is then the number of frames played, the same
    // number the recorder stores.
    if (_due) {
        Compare(TakeCheckpoint(*_world, _probes, *_due, _next));
        _due.reset();
    }
    // Live input (a person at the window) never reaches a replayed world.
    queued.clear();
    if (_trace) _trace->Write(*_world, _next);
    if (Done()) return;
    const Frame& f = _replay.frames[_next++];
    queued = f.events;
    if (_trace) _trace->WriteInput(f.seconds, f.events);
    _clock.Advance(f.seconds);
    _due = _seconds.Add(f.seconds);
}

void Player::Compare(const Checkpoint& now) {
    auto& list = _replay.checkpoints;
    while (_nextCheckpoint < list.size() && list[_nextCheckpoint].frame < now.frame) ++_nextCheckpoint;
    if (_nextCheckpoint >= list.size() || list[_nextCheckpoint].frame != now.frame) return;
    const Checkpoint& want = list[_nextCheckpoint++];
    std::string detail;
    // Values are matched by index, so they mean something only when both sides list the same
    // probes in the same order. Otherwise the state hash alone decides.
    if (_probes.names == _replay.probeNames)
        for (size_t i = 0; i < want.values.size() && i < now.values.size(); ++i)
            if (!SameBits(want.values[i], now.values[i]))
                detail += (detail.empty() ? "" : ", ") + _probes.names[i] + " " + Number(now.values[i]) +
                          " (recorded " + Number(want.values[i]) + ")";
    if (want.hash != now.hash)
        detail += (detail.empty() ? "" : "; ") + std::string("state hash ") + Hex(now.hash) + " (recorded " +
                  Hex(want.hash) + ")";
    if (detail.empty()) {
        ++_matched;
        return;
    }
    if (_divergence) return;  // the first one counts
    _divergence = Divergence{want.second, want.frame, detail};
    Log::Error(_divergence->Message());
}

}  // namespace Engine::Replay
