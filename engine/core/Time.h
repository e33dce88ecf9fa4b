#pragma once

namespace Engine {

/// Frame timing of the running world. Game time follows the time scale;
/// unscaled time does not.
struct TimeState {
    double deltaTime = 0;          // scaled frame time
    double unscaledDeltaTime = 0;  // real frame time
    double timeScale = 1;
    double time = 0;               // game seconds since start
    double unscaledTime = 0;
    double fixedDeltaTime = 0.02;
    double fixedAccumulator = 0;
    double maximumDeltaTime = 1.0 / 3.0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

/// The current world's frame timing, readable from any component.
class Time {
public:
    /// In FixedUpdate this is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static long long frameCount();
    static TimeState& State();
};

}  // namespace Engine
