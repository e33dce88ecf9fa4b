#pragma once
#include "game/userdata/SmallDocuments.h"

namespace UserData {

/// Store of the last offline-income claim ("OfflineReward"); written on first use.
class OfflineRewardDataBase {
public:
    static void Load();
    static void Save();
    /// Local time.
    static Engine::DateTime GetTimeOff();
    /// Stamps now (local time) and saves.
    static void SetTimeOff();
    static void Unload();
};

}  // namespace UserData
