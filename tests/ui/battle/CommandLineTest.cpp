// End to end through the game executable: a headless battle played by the bot,
// then the save document it leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "game/userdata/UserDataBase.h"

namespace {

namespace fs = std::filesystem;

// The -1 stays when the process could not be started, so the tests' check for code 0 fails instead
// of passing on an empty run.
struct RunResult {
    int code = -1;
    std::string summary;  // the last stdout line
};

RunResult RunGame(const fs::path& dataDir, const std::string& extra) {
    // The fixed seed and the bot make the battle playable without input. stderr is discarded, so
    // what is read below is stdout alone.
    std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(TANKFALL_BINARY) +
                      "' --headless --scene InGame --autoplay --seed 7 --data-dir '" + dataDir.string() + "' " + extra +
                      " 2>/dev/null";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Each read overwrites the last, which leaves the final line. That line must fit in the
    // buffer, as fgets would hand a longer one over in pieces.
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) r.summary = buf;
    // pclose waits for the game to end and returns its wait status, not the bare exit code; 0
    // still means a normal exit with code 0.
    r.code = pclose(p);
    return r;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keep runs side by side out of each other's saves.
        dir = fs::temp_directory_path() / ("tankfall-battleui-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Engine::Log::SetStderr(false);
    }
    void TearDown() override {
        UserData::UserDataBase::Unload();
        fs::remove_all(dir);
        Engine::Log::SetStderr(true);
    }
    /// Reads the save the run left.
    UserData::DataBase& Saved() {
        // The folder is switched and the data in memory dropped before loading, so the values come
        // from the game's file and not from this process.
        Engine::Prefs::SetDataDir(dir.string());
        UserData::UserDataBase::Unload();
        UserData::UserDataBase::Load();
        return UserData::UserDataBase::Data();
    }
    fs::path dir;
};

TEST_F(CommandLine, WonBattleThenClaimCreditsStageChestAndExperience) {
    auto r = RunGame(dir, "--seconds 150");
    ASSERT_EQ(r.code, 0) << r.summary;
    ASSERT_NE(r.summary.find("\"outcome\":\"victory\""), std::string::npos) << r.summary;
    ASSERT_NE(r.summary.find("\"scene\":\"MainScene\""), std::string::npos) << r.summary;  // claimed
    auto& doc = Saved();
    EXPECT_EQ(UserData::UserDataBase::GetStageHighestLevel(), 2);
    EXPECT_EQ(UserData::UserDataBase::GetMaxChest(), 1);
    EXPECT_EQ(doc.ChestCollect.Chest.size(), 1u);
    auto pos = r.summary.find("\"experience\":");
    ASSERT_NE(pos, std::string::npos);
    // 13 is the length of "experience": with its quotes and colon; stoi then stops at the first
    // character after the digits.
    int exp = std::stoi(r.summary.substr(pos + 13));
    EXPECT_GT(exp, 0);
    EXPECT_EQ(UserData::UserDataBase::GetCurrentExperience(), exp);
}

TEST_F(CommandLine, LostBattleThenContinueCreditsTheKillsOnly) {
    // Time runs out quickly: a defeat without a revive offer; the bot continues.
    auto r = RunGame(dir, "--seconds 40 --set battle.timeLimit=8");
    ASSERT_EQ(r.code, 0) << r.summary;
    ASSERT_NE(r.summary.find("\"outcome\":\"defeat\""), std::string::npos) << r.summary;
    ASSERT_NE(r.summary.find("\"scene\":\"MainScene\""), std::string::npos) << r.summary;
    auto& doc = Saved();
    auto pos = r.summary.find("\"experience\":");
    ASSERT_NE(pos, std::string::npos);
    int exp = std::stoi(r.summary.substr(pos + 13));
    EXPECT_EQ(UserData::UserDataBase::GetCurrentExperience(), exp);
    EXPECT_EQ(UserData::UserDataBase::GetStageHighestLevel(), 1);
    EXPECT_EQ(UserData::UserDataBase::GetMaxChest(), 0);
    EXPECT_TRUE(doc.ChestCollect.Chest.empty());
}

}  // namespace
