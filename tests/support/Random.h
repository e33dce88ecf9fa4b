#pragma once
#include <cstdint>

#include "engine/core/Random.h"

namespace Support {

/// Seeds the game's one random source, so a test's draws are the same every run.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed = 1) { Engine::Random::Seed(seed); }
    ~SeededRandom() { Engine::Random::Seed(0); }
};

}  // namespace Support
