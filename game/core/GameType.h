#pragma once

namespace Manager {

/// Which kind of battle is running.
enum class GameType { Campaign = 0, Dungeon = 1 };

}  // namespace Manager
