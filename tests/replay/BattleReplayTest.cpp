// A battle the bot played is recorded and played back in a fresh world.
#include <gtest/gtest.h>

#include "ReplayFixture.h"
#include "engine/replay/ReplayFile.h"

using namespace ReplayTest;
using Engine::Replay::ReplayFile;

// Records in one data folder and plays back in another, so the playback cannot lean on the save
// the recording left behind.
TEST(BattleReplay, ABossStageBattlePlaysBackMatchingEverySecond) {
    TestDir dir;
    int stage = FirstBossStage();
    // FirstBossStage returns 0 when no level script mentions a boss.
    ASSERT_GT(stage, 0);
    std::string file = (dir.path / "boss.tfreplay").string();
    RecordBotBattle(dir.path / "data", stage, file);
    auto read = Engine::Replay::ReadFile(file);
    ASSERT_TRUE(read.replay) << read.message;
    EXPECT_EQ(ReplayFile::Find(read.replay->info, "stage"), std::to_string(stage));
    ASSERT_GT(read.replay->checkpoints.size(), 20u) << "the battle is too short to show much";

    Playback p = PlayBack(dir.path / "playback", file);
    ASSERT_TRUE(p.error.empty()) << p.error;
    EXPECT_FALSE(p.divergence) << p.divergence->Message();
    // Checked as well as the missing divergence, since a playback that stopped early would have no
    // divergence but fewer matches.
    EXPECT_EQ(p.matched, p.checkpoints);
    std::cout << "stage " << stage << ": " << read.replay->frames.size() << " frames, " << p.matched
              << " checkpoints matched, outcome " << ReplayFile::Find(read.replay->info, "outcome") << "\n";
}

TEST(BattleReplay, OneEditedTouchDivergesAtTheFirstSecondAfterIt) {
    TestDir dir;
    std::string file = (dir.path / "stage1.tfreplay").string();
    RecordBotBattle(dir.path / "data", 1, file);
    auto read = Engine::Replay::ReadFile(file);
    ASSERT_TRUE(read.replay) << read.message;
    ReplayFile edited = *read.replay;

    // Move the finger of one frame, 12 s into the battle, 150 pixels to the side.
    size_t frame = 0;
    double at = 0;
    for (; frame < edited.frames.size(); ++frame) {
        // The frame's own length is added before the test, so at is the time at the end of that
        // frame.
        at += edited.frames[frame].seconds;
        if (at >= 12 && !edited.frames[frame].events.empty() &&
            edited.frames[frame].events[0].kind == Engine::InputEvent::Kind::Move)
            break;
    }
    ASSERT_LT(frame, edited.frames.size());
    auto& pos = edited.frames[frame].events[0].pos;
    // The shift goes toward the middle of the 540 pixel wide screen, so the finger stays on it:
    // 400 becomes 250 and 100 also becomes 250.
    pos.x = pos.x > 270 ? pos.x - 150 : pos.x + 150;
    // The first checkpoint taken after the edited frame is stepped.
    uint32_t want = 0;
    // The comparison is strict because c.frame counts stepped frames. With frame index 720 edited,
    // a checkpoint at 720 covers frames 0 to 719 and still matches.
    for (auto& c : edited.checkpoints)
        if (c.frame > frame) {
            want = c.second;
            break;
        }
    ASSERT_GT(want, 0u);
    std::string error;
    ASSERT_TRUE(Engine::Replay::WriteFile(file, edited, error)) << error;

    Playback p = PlayBack(dir.path / "playback", file);
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_TRUE(p.divergence);
    EXPECT_EQ(p.divergence->second, want);
    std::string message = p.divergence->Message();
    EXPECT_EQ(message.rfind("replay diverges at " + std::to_string(want) + " s: ", 0), 0u) << message;
    EXPECT_NE(message.find("tank.x"), std::string::npos) << message;
    // Checkpoint seconds start at 1, so a divergence at second 13 leaves 12 matches.
    EXPECT_EQ(p.matched, static_cast<size_t>(want - 1)) << "every second before it matched";
}
