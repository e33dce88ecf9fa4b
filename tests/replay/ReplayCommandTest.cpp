// Replays through the game binary: a bot battle recorded with --record and
// played back with --replay in another process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <chrono>

#include "engine/replay/ReplayFile.h"
#include "game/GameVersion.h"
#include "tests/replay/Bodies.h"
#include "tests/support/GameProcess.h"

namespace fs = std::filesystem;
using Engine::Replay::ReplayFile;

namespace {
using Support::GameRun;

// A scratch folder that is emptied before use and removed afterwards. The process id keeps
// parallel runs apart, and the test's name keeps tests within one process apart.
class TestDir {
public:
    TestDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() / ("tankfall-replay-test-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TestDir() { fs::remove_all(path); }
    fs::path path;
};

// Reads in binary so that the bytes compared are the bytes on disk. A file that cannot be opened
// gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The env text goes in front of the command as variable assignments, which is how a test can
// change TMPDIR for the game alone. The run is headless with a dummy audio driver, so it needs
// neither a screen nor a sound device.
GameRun RunGame(const fs::path& dir, const std::string& args, const std::string& env = "") {
    return Support::RunCommand(env + " SDL_AUDIODRIVER=dummy " + TANKFALL_BINARY + " --headless " + args,
                               dir / "stderr.txt");
}

// The bot plays one battle of `stage` from a fresh data folder, recorded.
GameRun Record(const fs::path& dir, int stage, const fs::path& file) {
    // Seed and clock are fixed so that the recorded battle does not depend on when the test runs.
    return RunGame(dir, "--autoplay --seed 3 --clock 2026-03-01T10:00:00Z --seconds 400 --data-dir " +
                         (dir / "data").string() + " --set autoplay.stage=" + std::to_string(stage) + " --record " +
                         file.string());
}

// Maps each file's relative path to its content. Comparing two of these maps reveals added,
// removed and changed files alike, though not empty folders.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Slurp(e.path());
    return files;
}

// An EXPECT does not end the calling test, so a failed read returns an empty replay instead of
// dereferencing nothing. Callers then stop at their own checks on frames or checkpoints.
ReplayFile Load(const fs::path& file) {
    auto r = Engine::Replay::ReadFile(file.string());
    EXPECT_TRUE(r.replay) << r.message;
    return r.replay ? *r.replay : ReplayFile{};
}

constexpr int BossStage = 5;  // its last wave is a boss

// A data folder holding a save that has reached stage 7.
fs::path SavedDataFolder(const fs::path& root) {
    fs::path data = root / "data";
    fs::create_directories(data / "prefs");
    // The temporary stream closes at the end of this statement, so the save is complete on disk
    // before a game process starts.
    std::ofstream(data / "prefs" / "database") << R"({"StageLevel":{"HighestLevel":7}})";
    return data;
}

// A well-formed replay of this build: fifty idle frames in the battle scene.
ReplayFile IdleReplay() {
    // Fifty frames of 1/60 s last about 0.83 s. That is short of the first whole second, so the
    // replay is valid without a checkpoint.
    ReplayFile r;
    // The version has to be this build's own, as a replay from another version is refused before
    // it plays.
    r.gameVersion = Game::kGameVersion;
    r.scene = "InGame";
    r.frames.assign(50, {1.0 / 60, {}});
    return r;
}

}  // namespace

// Records in one process and plays back in another, so the match cannot come from state left in
// memory. The data folder is compared before and after the playback.
TEST(ReplayCommand, ABossBattlePlaysBackMatchingEverySecondAndLeavesTheSaveAlone) {
    TestDir dir;
    fs::path file = dir.path / "boss.tfreplay";
    GameRun rec = Record(dir.path, BossStage, file);
    ASSERT_EQ(rec.code, 0) << rec.err;
    EXPECT_NE(rec.err.find("Replay of this battle (stage 5"), std::string::npos) << rec.err;
    EXPECT_NE(rec.err.find(fs::absolute(file).string()), std::string::npos) << "the log names the file";
    ReplayFile replay = Load(file);
    // Checkpoints come once a second, so this asks for a battle of more than thirty seconds and
    // keeps the match below from passing on almost nothing.
    ASSERT_GT(replay.checkpoints.size(), 30u);
    bool boss = false;
    // Despite its name, the flag says that a non-empty "database" document was found. It does not
    // look at the boss wave.
    for (auto& [key, text] : replay.documents) boss = boss || (key == "database" && !text.empty());
    EXPECT_TRUE(boss) << "the save the battle started from is in the file";

    // Played back over the same data folder: every checkpoint matches, nothing there changes.
    auto before = FilesUnder(dir.path / "data");
    GameRun play = RunGame(dir.path, "--replay " + file.string() + " --data-dir " + (dir.path / "data").string());
    ASSERT_EQ(play.code, 0) << play.err;
    // The summary is indexed below, so a run that printed none has to end the test here with its
    // error text.
    ASSERT_TRUE(play.summary.is_object()) << play.err;
    const auto& r = play.summary["replay"];
    EXPECT_EQ(r["frames"], replay.frames.size());
    EXPECT_EQ(r["checkpoints"], replay.checkpoints.size());
    // Equal counts alone would just show that the file was read; matched equal to the total shows
    // that each checkpoint was compared and agreed.
    EXPECT_EQ(r["matched"], replay.checkpoints.size());
    EXPECT_TRUE(r["diverged"].is_null());
    EXPECT_EQ(play.summary["stage"], BossStage);
    EXPECT_EQ(play.summary["outcome"], rec.summary["outcome"]);
    EXPECT_EQ(FilesUnder(dir.path / "data"), before);
}

// Changes one recorded position and leaves the checkpoints as they were, then works out from the
// file which second the playback must name.
TEST(ReplayCommand, OneEditedTouchDivergesAtTheSecondItShowsIn) {
    TestDir dir;
    fs::path file = dir.path / "stage1.tfreplay";
    ASSERT_EQ(Record(dir.path, 1, file).code, 0);
    ReplayFile replay = Load(file);

    // The first finger move 12 s into the battle goes 150 pixels to the side.
    size_t frame = 0;
    double at = 0;
    for (; frame < replay.frames.size(); ++frame) {
        // Frame lengths vary, so the time is summed frame by frame instead of being computed from
        // the index.
        at += replay.frames[frame].seconds;
        auto& ev = replay.frames[frame].events;
        if (at >= 12 && !ev.empty() && ev[0].kind == Engine::InputEvent::Kind::Move) break;
    }
    ASSERT_LT(frame, replay.frames.size());
    auto& pos = replay.frames[frame].events[0].pos;
    // The shift goes towards the other half: 300 becomes 150 and 200 becomes 350. A position on a
    // 540-pixel-wide screen therefore stays on it.
    pos.x += pos.x > 270 ? -150 : 150;
    // It shows in the first checkpoint taken after that frame.
    uint32_t want = 0;
    for (auto& c : replay.checkpoints)
        if (c.frame > frame && !want) want = c.second;
    ASSERT_GT(want, 0u);
    std::string error;
    // Writing the file anew gives it a checksum that fits the edit, so it loads normally and the
    // difference appears during play.
    ASSERT_TRUE(Engine::Replay::WriteFile(file.string(), replay, error)) << error;

    GameRun play = RunGame(dir.path, "--replay " + file.string() + " --data-dir " + (dir.path / "play").string());
    // Exit code 3 means the playback ran and disagreed, unlike 2, where the file is refused before
    // a run.
    EXPECT_EQ(play.code, 3) << play.err;
    std::string message = "replay diverges at " + std::to_string(want) + " s: tank.x ";
    EXPECT_NE(play.err.find(message), std::string::npos) << "want '" << message << "' in:\n" << play.err;
    EXPECT_EQ(play.summary["replay"]["diverged"], want);
    // With one checkpoint a second, a difference at second 13 leaves the 12 before it matched.
    EXPECT_EQ(play.summary["replay"]["matched"], want - 1);
}

TEST(ReplayCommand, DamagedFilesAndOtherVersionsAreRefusedWithExitCode2) {
    TestDir dir;
    fs::path file = dir.path / "good.tfreplay";
    ASSERT_EQ(Record(dir.path, 1, file).code, 0);
    const std::string good = Slurp(file);
    // This copy is encoded again after the edit, so its checksum is right and the version is the
    // one reason left to refuse it.
    ReplayFile other = Load(file);
    other.gameVersion = "0.0.1";
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x04;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file is truncated"},
        {"bit-flipped", flipped, "the file is corrupt (its checksum does not match)"},
        {"other-game-version", Engine::Replay::Encode(other), "recorded by game version 0.0.1"},
        {"not-a-replay", "{\"scene\": \"InGame\"}", "this is not a replay file"},
    };
    for (auto& c : cases) {
        fs::path bad = dir.path / (std::string(c.name) + ".tfreplay");
        std::ofstream(bad, std::ios::binary) << c.bytes;
        GameRun r = RunGame(dir.path, "--replay " + bad.string() + " --data-dir " + (dir.path / "play").string());
        EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    }
    // A file that is not there ends with the same exit code as an unreadable one, but with its own
    // message.
    GameRun missing = RunGame(dir.path, "--replay " + (dir.path / "none.tfreplay").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

// Files someone else made: each is refused with exit code 2 and one line that
// says why, quickly, and the data folder named on the command line stays as it was.
TEST(ReplayCommand, HostileFilesExitWith2AtOnceAndLeaveTheDataFolderAlone) {
    using namespace ReplayBodies;
    TestDir dir;
    const fs::path data = SavedDataFolder(dir.path);
    const auto before = FilesUnder(data);

    const ReplayFile small = IdleReplay();
    const std::string good = Engine::Replay::Encode(small);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x04;
    // Three copies of a valid replay, each changed in one place, so each message can be tied to
    // that one change.
    ReplayFile foreignSetting = small, foreignDocument = small, badValue = small;
    foreignSetting.settings = {{"analytics.file", (data / "prefs" / "database").string()}};
    foreignDocument.documents = {{std::string(5000, 'd'), "{}"}};
    badValue.settings = {{"battle.timeLimit", "-5"}};
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 7), "the file is truncated"},
        {"bit-flipped", flipped, "its checksum does not match"},
        {"2^32 frames", Engine::Replay::Pack(BodyWith({}, IdleFrames(1ull << 32))), "too many frames"},
        {"200,000 fingers", Engine::Replay::Pack(BodyWith({}, FrameOf(200000, Downs(2000)))), "too many events"},
        {"0 seconds", Engine::Replay::Pack(BodyWith({}, FramesHead(600).Var(0).Byte(1).F64(0).Var(0).Var(599).out)),
         "seconds"},
        {"a path setting", Engine::Replay::Encode(foreignSetting), "sets 'analytics.file', which a replay may not carry"},
        {"a setting out of range", Engine::Replay::Encode(badValue), "setting 'battle.timeLimit' needs"},
        {"a 5,000-byte document name", Engine::Replay::Encode(foreignDocument), "which is not a save"},
    };
    for (auto& c : cases) {
        fs::path bad = dir.path / "hostile.tfreplay";
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.bytes;
        // The time is printed for the reader and not checked, so a slow machine cannot fail the
        // test.
        auto t0 = std::chrono::steady_clock::now();
        GameRun r = RunGame(dir.path, "--replay " + bad.string() + " --data-dir " + data.string());
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const std::string line = r.err.substr(0, r.err.find('\n'));
        // The 9 is the length of ".tfreplay": the printout skips the long temporary path and
        // starts right after the file's name.
        std::printf("%-28s exit %d in %4.0f ms: ...%s\n", c.name, r.code, ms, line.substr(line.find(".tfreplay") + 9).c_str());
        EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        // A null summary shows that the game stopped before any play, not that it played and then
        // failed.
        EXPECT_TRUE(r.summary.is_null()) << c.name << ": no run starts";
        EXPECT_EQ(FilesUnder(data), before) << c.name;
    }
}

TEST(ReplayCommand, NoScratchFolderStopsThePlaybackBeforeItTouchesTheSave) {
    TestDir dir;
    const fs::path data = SavedDataFolder(dir.path);
    const auto before = FilesUnder(data);
    const ReplayFile small = IdleReplay();
    std::string error;
    ASSERT_TRUE(Engine::Replay::WriteFile((dir.path / "r.tfreplay").string(), small, error)) << error;
    // TMPDIR names a folder that does not exist, so the game cannot create its scratch folder. It
    // must give up instead of falling back to the real data folder.
    GameRun r = RunGame(dir.path, "--replay " + (dir.path / "r.tfreplay").string() + " --data-dir " + data.string(),
                     "TMPDIR=" + (dir.path / "no-such-folder").string());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("cannot make a scratch folder for the replay"), std::string::npos) << r.err;
    EXPECT_EQ(FilesUnder(data), before);
}

// Ten frames end before the first second is reached, so no checkpoint has been compared. Exit code
// 5 keeps this unproven result apart from both a match and a divergence.
TEST(ReplayCommand, APlaybackStoppedBeforeItsEndDoesNotPass) {
    TestDir dir;
    fs::path file = dir.path / "stage1.tfreplay";
    ASSERT_EQ(Record(dir.path, 1, file).code, 0);
    GameRun r = RunGame(dir.path, "--frames 10 --replay " + file.string() + " --data-dir " + (dir.path / "play").string());
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_NE(r.err.find("replay checked 0 of "), std::string::npos) << r.err;
}
