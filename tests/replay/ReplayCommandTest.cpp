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

#include "engine/replay/ReplayFile.h"

namespace fs = std::filesystem;
using Engine::Replay::ReplayFile;

namespace {
struct GameRun {
    // Stays -1 when the process did not exit normally, for example when a signal ended it.
    int code = -1;
    nlohmann::json summary;
    std::string err;
};

class TestDir {
public:
    TestDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        path = fs::temp_directory_path() / ("tankfall-replay-test-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TestDir() { fs::remove_all(path); }
    fs::path path;
};

// Reads in binary mode so that replay bytes arrive unchanged. A file that cannot be opened gives
// an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game through the shell and waits for it. Standard output comes back through the pipe
// and standard error goes to a file, so the JSON summary and the log do not mix. Each run in the
// same folder overwrites stderr.txt.
GameRun Game(const fs::path& dir, const std::string& args) {
    fs::path err = dir / "stderr.txt";
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ") + TANKFALL_BINARY + " --headless " + args + " 2>" +
                      err.string();
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    // The pipe is read to its end before pclose, otherwise a game that fills the pipe would block
    // while the test waits for it.
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    GameRun r;
    // pclose returns a wait status, not the exit code, so the code has to be extracted from it.
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    // Of several lines starting with a brace, the last one wins. Parsing does not throw: a
    // malformed line leaves a discarded value, for which is_object() is false.
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l.front() == '{') r.summary = nlohmann::json::parse(l, nullptr, false);
    // Read only after pclose, when the game has finished writing it.
    r.err = Slurp(err);
    return r;
}

// The bot plays one battle of `stage` from a fresh data folder, recorded.
GameRun Record(const fs::path& dir, int stage, const fs::path& file) {
    // The seed and the clock are fixed so that the bot's battle does not depend on when the test
    // runs.
    return Game(dir, "--autoplay --seed 3 --clock 2026-03-01T10:00:00Z --seconds 400 --data-dir " +
                         (dir / "data").string() + " --set autoplay.stage=" + std::to_string(stage) + " --record " +
                         file.string());
}

// Maps each relative path to the file's bytes, so comparing two results shows added, removed and
// changed files alike.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Slurp(e.path());
    return files;
}

// A failed read is recorded without ending the test, and an empty replay is returned. The boss and
// edited-touch tests then stop at their own size checks.
ReplayFile Load(const fs::path& file) {
    auto r = Engine::Replay::ReadFile(file.string());
    EXPECT_TRUE(r.replay) << r.message;
    return r.replay ? *r.replay : ReplayFile{};
}

constexpr int BossStage = 5;  // its last wave is a boss
}  // namespace

TEST(ReplayCommand, ABossBattlePlaysBackMatchingEverySecondAndLeavesTheSaveAlone) {
    TestDir dir;
    fs::path file = dir.path / "boss.tfreplay";
    GameRun rec = Record(dir.path, BossStage, file);
    ASSERT_EQ(rec.code, 0) << rec.err;
    EXPECT_NE(rec.err.find("Replay of this battle (stage 5"), std::string::npos) << rec.err;
    // The game is expected to print the absolute path, whatever form was passed on the command
    // line.
    EXPECT_NE(rec.err.find(fs::absolute(file).string()), std::string::npos) << "the log names the file";
    ReplayFile replay = Load(file);
    ASSERT_GT(replay.checkpoints.size(), 30u);
    bool boss = false;
    // Any document with the key database counts, as long as it is not empty.
    for (auto& [key, text] : replay.documents) boss = boss || (key == "database" && !text.empty());
    EXPECT_TRUE(boss) << "the save the battle started from is in the file";

    // Played back over the same data folder: every checkpoint matches, nothing there changes.
    auto before = FilesUnder(dir.path / "data");
    GameRun play = Game(dir.path, "--replay " + file.string() + " --data-dir " + (dir.path / "data").string());
    ASSERT_EQ(play.code, 0) << play.err;
    // Guards the lookups below, which need a parsed JSON object.
    ASSERT_TRUE(play.summary.is_object()) << play.err;
    const auto& r = play.summary["replay"];
    EXPECT_EQ(r["frames"], replay.frames.size());
    EXPECT_EQ(r["checkpoints"], replay.checkpoints.size());
    EXPECT_EQ(r["matched"], replay.checkpoints.size());
    // The diverged entry is null for a full match and holds the second of the divergence
    // otherwise, as the next test shows.
    EXPECT_TRUE(r["diverged"].is_null());
    EXPECT_EQ(play.summary["stage"], BossStage);
    EXPECT_EQ(play.summary["outcome"], rec.summary["outcome"]);
    EXPECT_EQ(FilesUnder(dir.path / "data"), before);
}

// Edits one recorded touch, writes the file again and expects the game to name the first
// checkpoint that no longer fits.
TEST(ReplayCommand, OneEditedTouchDivergesAtTheSecondItShowsIn) {
    TestDir dir;
    fs::path file = dir.path / "stage1.tfreplay";
    ASSERT_EQ(Record(dir.path, 1, file).code, 0);
    ReplayFile replay = Load(file);

    // The first finger move 12 s into the battle goes 150 pixels to the side.
    size_t frame = 0;
    double at = 0;
    for (; frame < replay.frames.size(); ++frame) {
        at += replay.frames[frame].seconds;
        auto& ev = replay.frames[frame].events;
        // Only the first event of a frame is looked at, because the edit below changes events[0].
        if (at >= 12 && !ev.empty() && ev[0].kind == Engine::InputEvent::Kind::Move) break;
    }
    ASSERT_LT(frame, replay.frames.size());
    auto& pos = replay.frames[frame].events[0].pos;
    // Moves toward the middle of the 540 pixel wide screen: 300 becomes 150 and 200 becomes 350.
    pos.x += pos.x > 270 ? -150 : 150;
    // It shows in the first checkpoint taken after that frame.
    uint32_t want = 0;
    // want stays 0 until the first checkpoint past the edited frame sets it, and later checkpoints
    // leave it alone.
    for (auto& c : replay.checkpoints)
        if (c.frame > frame && !want) want = c.second;
    ASSERT_GT(want, 0u);
    std::string error;
    // Written through WriteFile so that the checksum fits the edited content. The run must fail by
    // diverging, not by being refused as corrupt.
    ASSERT_TRUE(Engine::Replay::WriteFile(file.string(), replay, error)) << error;

    GameRun play = Game(dir.path, "--replay " + file.string() + " --data-dir " + (dir.path / "play").string());
    // Exit code 3 means the replay diverged, as opposed to 0 for a full match and 2 for a file
    // that was refused.
    EXPECT_EQ(play.code, 3) << play.err;
    std::string message = "replay diverges at " + std::to_string(want) + " s: tank.x ";
    EXPECT_NE(play.err.find(message), std::string::npos) << "want '" << message << "' in:\n" << play.err;
    EXPECT_EQ(play.summary["replay"]["diverged"], want);
    // With a divergence at second 13, the checkpoints of seconds 1 to 12 have matched.
    EXPECT_EQ(play.summary["replay"]["matched"], want - 1);
}

TEST(ReplayCommand, DamagedFilesAndOtherVersionsAreRefusedWithExitCode2) {
    TestDir dir;
    fs::path file = dir.path / "good.tfreplay";
    ASSERT_EQ(Record(dir.path, 1, file).code, 0);
    const std::string good = Slurp(file);
    ReplayFile other = Load(file);
    // The changed replay is encoded again below and gets a valid checksum, so the version is the
    // only reason left to refuse it.
    other.gameVersion = "0.0.1";
    std::string flipped = good;
    // Flips a single bit of the middle byte and leaves the length unchanged, so the file is
    // corrupt but not truncated.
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
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the game opens the file.
        std::ofstream(bad, std::ios::binary) << c.bytes;
        GameRun r = Game(dir.path, "--replay " + bad.string() + " --data-dir " + (dir.path / "play").string());
        EXPECT_EQ(r.code, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    }
    // This file is never created, which covers the read failure as opposed to bad content.
    GameRun missing = Game(dir.path, "--replay " + (dir.path / "none.tfreplay").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}
