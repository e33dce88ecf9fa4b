#pragma once
#include <cstdint>

namespace Engine {

/// The one random source of the game; seedable for deterministic runs.
class Random {
public:
    static void Seed(uint64_t seed);
    /// Uniform in [a, b); returns a when a >= b.
    static int Range(int a, int b);
    /// Uniform in [a, b] (inclusive).
    static float Range(float a, float b);
    /// Uniform in [0, 1].
    static float Value();
    static uint64_t NextU64();

    /// The whole generator state: saving and restoring it resumes the same numbers.
    struct StateWords {
        uint64_t s[4];
    };
    static StateWords GetState();
    static void SetState(const StateWords& state);
};

}  // namespace Engine
