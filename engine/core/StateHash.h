#pragma once
#include <cstdint>

namespace Engine {

class World;

/// A hash of the scene's state: every object's name, tag, active flag and
/// transform, walked in hierarchy order. Equal runs give equal hashes.
uint64_t StateHash(const World& world);

}  // namespace Engine
