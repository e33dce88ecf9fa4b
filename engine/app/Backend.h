#pragma once
#include <string>

#include "engine/app/Options.h"

namespace Engine {

class World;

/// A platform backend: owns the window (or none), feeds input, presents
/// frames and paces the loop.
class Backend {
public:
    virtual ~Backend() = default;
    /// Opens what the backend needs; false with `error` set on failure.
    virtual bool Init(const Options& options, std::string& error) = 0;
    /// Polls platform events into Input; false when the user closed the app.
    virtual bool PumpEvents(World& world) = 0;
    /// Real seconds the next frame advances.
    virtual double FrameSeconds() = 0;
    /// Draws the frame and waits for the pacing.
    virtual void Present(World& world) = 0;
    /// Writes a PNG of the last frame; false when not supported or failed.
    virtual bool SaveScreenshot(const std::string& /*path*/, std::string& error) {
        error = "this backend cannot take screenshots";
        return false;
    }
    virtual bool IsHeadless() const = 0;
};

/// No window, no sound; a fixed frame time of 1/60 s.
class HeadlessBackend : public Backend {
public:
    bool Init(const Options&, std::string&) override { return true; }
    bool PumpEvents(World&) override { return true; }
    double FrameSeconds() override { return 1.0 / 60.0; }
    void Present(World&) override {}
    bool IsHeadless() const override { return true; }
};

}  // namespace Engine
