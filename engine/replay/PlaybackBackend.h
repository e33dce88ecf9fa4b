#pragma once
#include <memory>
#include <string>

#include "engine/app/Backend.h"
#include "engine/replay/Player.h"

namespace Engine::Replay {

/// Drives the application loop from a replay: the frames' recorded seconds
/// instead of the clock's, the end of the replay ends the run. In a window it
/// plays at normal speed, x2 or x4, pauses, and draws a small overlay with the
/// controls (Space pauses, 1 / 2 / 4 choose the speed); headless it runs as fast
/// as it can and stops at the first divergence.
class PlaybackBackend : public Backend {
public:
    PlaybackBackend(std::unique_ptr<Backend> inner, std::shared_ptr<Player> player);
    ~PlaybackBackend() override;

    bool Init(const Options& options, std::string& error) override;
    bool PumpEvents(World& world) override;
    double FrameSeconds() override;
    void Present(World& world) override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    bool IsHeadless() const override { return _inner->IsHeadless(); }

    int speed() const { return _speed; }
    bool paused() const { return _paused; }
    void SetSpeed(int speed) { _speed = speed; }
    void SetPaused(bool paused) { _paused = paused; }
    /// The overlay's text lines (also what the window draws).
    std::string OverlayTitle() const;
    std::string OverlayHint() const;

private:
    void ReadKeys();

    std::unique_ptr<Backend> _inner;
    std::shared_ptr<Player> _player;
    int _speed = 1;
    bool _paused = false;
    int _stepsSincePresent = 0;
    bool _keyWasDown[4] = {false, false, false, false};
};

}  // namespace Engine::Replay
