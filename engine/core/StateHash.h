#pragma once
#include <cstdint>

namespace Engine {

class World;

/// A hash of the scene's state: every object's name, tag, active flag and
/// transform, walked in hierarchy order. Equal runs give equal hashes.
uint64_t StateHash(const World& world);
/// The same over the active scene's own objects only: objects kept across
/// scene changes (a bot, a counter) are left out.
uint64_t SceneStateHash(const World& world);

}  // namespace Engine
