#pragma once

namespace Game {

/// The game's version. Replays play back only in the version that recorded
/// them: raise it with every release whose battles play differently.
inline constexpr const char* kGameVersion = "0.1.0";

}  // namespace Game
