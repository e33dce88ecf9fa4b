// The replay file: what goes in comes out, and damaged files are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/replay/ReplayFile.h"

using namespace Engine::Replay;
using Engine::InputEvent;

namespace {
// Builds a replay whose values are chosen to expose a lossy or reordered encoding, shared by the
// round-trip, damage and error tests.
ReplayFile Sample() {
    ReplayFile f;
    f.gameVersion = "9.9.9";
    f.scene = "InGame";
    f.settings = {{"battle.timeLimit", "30"}};
    f.documents = {{"database", R"({"StageLevel":{"HighestLevel":3}})"}, {"Tutorial", "{}"}};
    f.info = {{"stage", "3"}};
    // Uses the high and low bits of the 64-bit state, which would not survive a detour through a
    // double.
    f.start.random[0] = 0x0123456789abcdefull;
    f.start.random[3] = ~0ull;
    f.start.clockUtcTicks = 638000000000000000;
    // A negative offset checks that the sign is kept.
    f.start.clockOffsetSeconds = -3600;
    f.start.time = 12.5;
    f.start.fixedAccumulator = 0.0133;
    f.start.frameCount = 751;
    f.start.screenWidth = 540, f.start.screenHeight = 960;
    f.start.input.touches.push_back({7, {270, 600}, {1, -2}, Engine::TouchPhase::Stationary});
    f.start.input.carry.push_back({InputEvent::Kind::Up, 7, {270, 600}});
    f.probeNames = {"tank.x", "enemies"};
    // Window-like frames (whole microseconds), headless ones (1/60 s), idle runs,
    // repeated and changed positions, a back key and a finger past the inline range.
    double dts[] = {0.016667, 0.016701, 1.0 / 60, 1.0 / 60, 1.0 / 60, 0.25};
    // The lengths repeat every 6 frames and the moves come every 7 and every 11, so events fall on
    // different frame lengths. Frame 0 gets both moves, which makes the order within a frame
    // matter.
    for (int i = 0; i < 40; ++i) {
        Frame fr{dts[i % 6], {}};
        if (i % 7 == 0) fr.events.push_back({InputEvent::Kind::Move, 7, {270.5f, 600}});
        if (i % 11 == 0) fr.events.push_back({InputEvent::Kind::Move, 7, {100.25f, 600}});
        if (i == 13) fr.events.push_back({InputEvent::Kind::Back, 0, {}});
        // Also places the finger outside the screen, with a negative x and a very large y.
        if (i == 17) fr.events.push_back({InputEvent::Kind::Down, 23, {-4, 1e6f}});
        f.frames.push_back(fr);
    }
    for (int i = 0; i < 10; ++i) f.frames.push_back({1.0 / 60, {}});  // ends on an idle run
    // Frame 50 is the end of the replay, 40 mixed frames plus 10 idle ones. Both checkpoints name
    // it, so two checkpoints may share a frame.
    f.checkpoints.push_back({1, 50, 0xfeedfacecafebeefull, {1.5, 3}});
    // 1e300 is beyond the range of a float, so the values have to be stored as doubles.
    f.checkpoints.push_back({2, 50, 42, {-0.0, 1e300}});
    return f;
}

// Compares positions exactly and in order. A size mismatch leaves only this helper, and the
// calling test carries on.
void ExpectSameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].finger, b[i].finger);
        EXPECT_EQ(a[i].pos.x, b[i].pos.x);
        EXPECT_EQ(a[i].pos.y, b[i].pos.y);
    }
}
}  // namespace

TEST(ReplayFile, EverythingWrittenIsReadBackExactly) {
    ReplayFile in = Sample();
    ReadResult r = Decode(Encode(in));
    ASSERT_TRUE(r.replay) << r.message;
    const ReplayFile& out = *r.replay;
    EXPECT_EQ(out.formatVersion, kFormatVersion);
    EXPECT_EQ(out.gameVersion, in.gameVersion);
    EXPECT_EQ(out.scene, in.scene);
    EXPECT_EQ(out.settings, in.settings);
    EXPECT_EQ(out.documents, in.documents);
    EXPECT_EQ(out.info, in.info);
    EXPECT_EQ(std::memcmp(out.start.random, in.start.random, sizeof in.start.random), 0);
    EXPECT_EQ(out.start.clockUtcTicks, in.start.clockUtcTicks);
    EXPECT_EQ(out.start.clockOffsetSeconds, in.start.clockOffsetSeconds);
    EXPECT_EQ(out.start.time, in.start.time);
    EXPECT_EQ(out.start.fixedAccumulator, in.start.fixedAccumulator);
    EXPECT_EQ(out.start.frameCount, in.start.frameCount);
    ASSERT_EQ(out.start.input.touches.size(), 1u);
    EXPECT_EQ(out.start.input.touches[0].phase, Engine::TouchPhase::Stationary);
    EXPECT_EQ(out.start.input.touches[0].deltaPosition.y, -2);
    ExpectSameEvents(out.start.input.carry, in.start.input.carry);
    EXPECT_EQ(out.probeNames, in.probeNames);
    ASSERT_EQ(out.frames.size(), in.frames.size());
    for (size_t i = 0; i < in.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Compares the bits of the double, because a playback steps with this length and a rounded
        // 1/60 would be a different step.
        EXPECT_EQ(std::memcmp(&out.frames[i].seconds, &in.frames[i].seconds, sizeof(double)), 0);
        ExpectSameEvents(out.frames[i].events, in.frames[i].events);
    }
    ASSERT_EQ(out.checkpoints.size(), 2u);
    EXPECT_EQ(out.checkpoints[0].hash, in.checkpoints[0].hash);
    EXPECT_EQ(out.checkpoints[1].second, 2u);
    EXPECT_EQ(out.checkpoints[1].values, in.checkpoints[1].values);
}

// The 10800 frames are three minutes at 60 per second. Even one byte per frame would break the
// limit of 100, so a run of equal idle frames has to be stored as a run.
TEST(ReplayFile, IdleFramesCostAlmostNothing) {
    ReplayFile f;
    f.frames.assign(180 * 60, Frame{1.0 / 60, {}});
    EXPECT_LT(Encode(f).size(), 100u);
}

// Tries every shorter length and every single-bit change of the sample, so a field added to the
// format is covered once Sample fills it.
TEST(ReplayFile, EveryTruncationAndEveryFlippedBitIsRefused) {
    const std::string good = Encode(Sample());
    for (size_t n = 0; n < good.size(); ++n) {
        ReadResult r = Decode(good.substr(0, n));
        ASSERT_FALSE(r.replay) << "cut at " << n;
        ASSERT_FALSE(r.message.empty());
        // With fewer than 4 bytes the error kind is left open, since an empty input, for one, is
        // reported as NotAReplay.
        if (n >= 4) {
            EXPECT_EQ(r.error, ReadError::Truncated) << "cut at " << n << ": " << r.message;
        }
    }
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        // Bit 13, for example, is byte 1 with mask 32. The cast is needed because the XOR yields
        // an int.
        bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << (bit % 8)));
        ReadResult r = Decode(bad);
        ASSERT_FALSE(r.replay) << "bit " << bit;
        ASSERT_NE(r.error, ReadError::None);
    }
}

TEST(ReplayFile, ErrorsSayWhatIsWrong) {
    const std::string good = Encode(Sample());
    std::string otherVersion = good;
    // The format version is read from byte 4. The checksum is not updated, so expecting
    // OtherFormat also fixes the order: the version is judged before the checksum.
    otherVersion[4] = 2;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    // Each case pairs the error kind with a fragment of its message, so the wording can change
    // around the fragment.
    struct Case {
        const char* name;
        std::string bytes;
        ReadError error;
        const char* says;
    } cases[] = {
        {"empty", "", ReadError::NotAReplay, "not a replay"},
        {"text", "hello, this is text", ReadError::NotAReplay, "not a replay"},
        {"other format", otherVersion, ReadError::OtherFormat, "format version 2"},
        {"cut", good.substr(0, good.size() - 9), ReadError::Truncated, "truncated"},
        {"flipped bit", flipped, ReadError::Corrupt, "checksum"},
        {"bytes after the end", good + "x", ReadError::Corrupt, "after its end"},
    };
    for (auto& c : cases) {
        ReadResult r = Decode(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.name << ": " << r.message;
    }
}
