#pragma once

namespace Utils {

/// Keys of the documents in the preference store.
struct DataKeyUtils {
    static constexpr const char* Data = "database";
    static constexpr const char* Sound = "sound";
    static constexpr const char* Tutorial = "Tutorial";
    static constexpr const char* Dungeon = "Dungeon";
    static constexpr const char* OfflineReward = "OfflineReward";
};

}  // namespace Utils
