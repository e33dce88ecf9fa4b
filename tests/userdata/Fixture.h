/*
 * Gives a test its own empty data folder and a clock that stands still, then puts both away again.
 * The stores are static and keep what they have loaded, so they are unloaded once the folder is
 * set and again before it is deleted; otherwise one test's data would show up in the next.
 */
#pragma once
// A private data directory, a fixed clock (+07:00) and unloaded stores per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "game/userdata/DungeonDataBase.h"
#include "game/userdata/OfflineRewardDataBase.h"
#include "game/userdata/SoundDataBase.h"
#include "game/userdata/Stores.h"
#include "game/userdata/TutorialDataBase.h"
#include "game/userdata/UserDataBase.h"

namespace fs = std::filesystem;

inline Engine::DateTime Utc(int y, int mo, int d, int h, int mi, int s, int64_t ticks = 0) {
    return Engine::DateTime::FromParts(y, mo, d, h, mi, s, Engine::DateTimeKind::Utc, ticks);
}

class UserDataTest : public ::testing::Test {
protected:
    // The offset is in seconds. 08:15:30 UTC is 15:15:30 local time, and the local day changes at
    // 17:00 UTC.
    UserDataTest() : clock(Utc(2024, 3, 5, 8, 15, 30, 1234567).Ticks(), 7 * 3600), scoped(clock) {
        // The process id keeps test programs running side by side apart, and the test's name
        // separates tests within one.
        dir = fs::temp_directory_path() /
              ("tf_userdata_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(dir);
        Engine::Prefs::SetDataDir(dir.string());
        UnloadAll();
    }
    ~UserDataTest() override {
        UnloadAll();
        fs::remove_all(dir);
    }
    static void UnloadAll() { UserData::Stores::UnloadAll(); }
    // The fallback text tells a missing key from one stored as an empty string.
    static std::string Stored(const std::string& key) { return Engine::Prefs::GetString(key, "<absent>"); }
    /// Files kept aside beside the store for `key`.
    std::vector<fs::path> KeptAside(const std::string& key) const {
        // Matches names that start with the key and a dot, so the store's own file is not counted.
        // With the error code, a missing folder gives an empty list instead of an exception.
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(dir / "prefs", ec))
            if (e.path().filename().string().rfind(key + ".", 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path dir;
    // Must stay declared before `scoped`, which is built from it and has to be destroyed first.
    Engine::ManualClock clock;
    Engine::ScopedClock scoped;
};
