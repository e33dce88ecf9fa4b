// The replay file: what goes in comes out, and damaged files are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <zlib.h>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayState.h"
#include "tests/replay/Bodies.h"

using namespace Engine::Replay;
using namespace ReplayBodies;
using Engine::InputEvent;

namespace {
// Builds a replay with a non-default value in nearly each field, so a field that is skipped or
// swapped in the format shows up after a round trip.
ReplayFile Sample() {
    ReplayFile f;
    f.gameVersion = "9.9.9";
    f.scene = "InGame";
    f.settings = {{"battle.timeLimit", "30"}};
    f.documents = {{"database", R"({"StageLevel":{"HighestLevel":3}})"}, {"Tutorial", "{}"}};
    f.info = {{"stage", "3"}};
    // All eight bytes differ, so a wrong byte order cannot go unnoticed. The other value has all
    // bits set and covers the full width.
    f.start.random[0] = 0x0123456789abcdefull;
    f.start.random[3] = ~0ull;
    f.start.clockUtcTicks = 638000000000000000;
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
    // The moduli mix the cases: frame 0 gets two moves, frames 7 and 11 get one each, and most
    // frames stay empty and form idle runs.
    for (int i = 0; i < 40; ++i) {
        Frame fr{dts[i % 6], {}};
        if (i % 7 == 0) fr.events.push_back({InputEvent::Kind::Move, 7, {270.5f, 600}});
        if (i % 11 == 0) fr.events.push_back({InputEvent::Kind::Move, 7, {100.25f, 600}});
        if (i == 13) fr.events.push_back({InputEvent::Kind::Back, 0, {}});
        if (i == 17) fr.events.push_back({InputEvent::Kind::Down, 23, {-4, 1e6f}});
        f.frames.push_back(fr);
    }
    for (int i = 0; i < 10; ++i) f.frames.push_back({1.0 / 60, {}});  // ends on an idle run
    // A checkpoint after each frame that reached a whole second, as the recorder takes them.
    SecondCounter counter;
    // Six frame lengths add up to about 0.3334 s, so second 1 is reached after 18 frames and
    // second 2 after 36. The whole sample lasts about 2.23 s, which gives two checkpoints. The
    // bound leaves out the last frame, since no checkpoint is due after it.
    for (size_t i = 0; i + 1 < f.frames.size(); ++i)
        if (auto second = counter.Add(f.frames[i].seconds)) f.checkpoints.push_back({*second, i + 1, 0, {}});
    // The at() calls throw if the frame lengths above are changed so that fewer than two
    // checkpoints come out.
    f.checkpoints.at(0).hash = 0xfeedfacecafebeefull, f.checkpoints.at(0).values = {1.5, 3};
    f.checkpoints.at(1).hash = 42, f.checkpoints.at(1).values = {-0.0, 1e300};
    return f;
}


// The size check returns from this helper before the loop could index past the shorter list; the
// calling test itself goes on.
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
    // The generator state is compared as raw bytes, since one differing bit would give other
    // random numbers in the playback.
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
        // Compares the bits of the double, not a rounded value. Frame times are summed during
        // playback, so even a tiny change could move a fixed step or a checkpoint.
        EXPECT_EQ(std::memcmp(&out.frames[i].seconds, &in.frames[i].seconds, sizeof(double)), 0);
        ExpectSameEvents(out.frames[i].events, in.frames[i].events);
    }
    ASSERT_EQ(out.checkpoints.size(), 2u);
    EXPECT_EQ(out.checkpoints[0].hash, in.checkpoints[0].hash);
    EXPECT_EQ(out.checkpoints[1].second, 2u);
    EXPECT_EQ(out.checkpoints[1].values, in.checkpoints[1].values);
}

// Three minutes at 60 frames a second are 10,800 equal frames. They fit into 100 bytes because a
// run of repeats is stored as a count, not frame by frame.
TEST(ReplayFile, IdleFramesCostAlmostNothing) {
    ReplayFile f;
    f.frames.assign(180 * 60, Frame{1.0 / 60, {}});
    EXPECT_LT(Encode(f).size(), 100u);
}

TEST(ReplayFile, EveryTruncationAndEveryFlippedBitIsRefused) {
    const std::string good = Encode(Sample());
    for (size_t n = 0; n < good.size(); ++n) {
        ReadResult r = Decode(good.substr(0, n));
        ASSERT_FALSE(r.replay) << "cut at " << n;
        ASSERT_FALSE(r.message.empty());
        // From four bytes on, the file is recognised as a replay and must be called truncated.
        // Shorter pieces just have to fail with some message.
        if (n >= 4) {
            EXPECT_EQ(r.error, ReadError::Truncated) << "cut at " << n << ": " << r.message;
        }
    }
    // Tries each single bit of the file in turn. The kind of error is left open because it depends
    // on where the bit sits, for example in the version or in the body.
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string bad = good;
        bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << (bit % 8)));
        ReadResult r = Decode(bad);
        ASSERT_FALSE(r.replay) << "bit " << bit;
        ASSERT_NE(r.error, ReadError::None);
    }
}

TEST(ReplayFile, ErrorsSayWhatIsWrong) {
    const std::string good = Encode(Sample());
    std::string otherVersion = good;
    // The byte after the first four holds the format version. The checksum is not updated here,
    // yet OtherFormat is expected, so the version must be judged before the checksum.
    otherVersion[4] = 2;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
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

TEST(ReplayFile, AFileThatIsABombOrVerifiesNothingIsDamaged) {
    const double nan = std::nan(""), inf = INFINITY;
    // Builds a start state with one bad time field. The cases below use index 0 for the world
    // time, 2 for the time scale and 3 for the fixed step.
    auto withTime = [](int field, double v) {
        Start st;
        st.time[field] = v;
        return st;
    };
    auto touchAt = [](float x) {
        Start st;
        st.withTouch = true;
        st.touch[0] = x;
        return st;
    };
    // Each of these starts has one number at the edge of its type, where adding to it or
    // converting it could overflow.
    Start maxFrameCount, maxTicks, minOffset, maxOffset;
    maxFrameCount.frameCount = INT64_MAX;
    maxTicks.ticks = static_cast<uint64_t>(INT64_MAX);
    minOffset.offset = -INT64_MAX;
    maxOffset.offset = INT64_MAX;
    // At 16,667 microseconds a frame, 60 frames make 1.00002 s, so the checkpoint for second 1
    // belongs after frame 60. Second 2 falls on the last frame, which needs none.
    const std::string second = IdleFrames(120);  // two seconds, checkpoint at 1 s expected
    // Two cases patch bytes by position. In Downs, byte 0 is the event's tag and byte 1 the finger
    // number, which 5000 replaces. A checkpoint is 11 bytes long (second, frame, eight of hash,
    // one count), so size minus 11 is its second, changed from 1 to 2. Changing those layouts in
    // Bodies.h moves both positions.
    struct Case {
        const char* name;
        std::string body;
        const char* says;
    } cases[] = {
        {"2^32 idle frames", BodyWith({}, IdleFrames(1ull << 32)), "too many frames"},
        {"200,000 fingers in a frame", BodyWith({}, FrameOf(200000, Downs(2000))), "too many events in a frame"},
        {"a finger past the range", BodyWith({}, FrameOf(1, Downs(1).replace(1, 1, Body().Signed(5000).out))),
         "finger number is out of range"},
        {"a NaN touch", BodyWith({}, FrameOf(1, Downs(1, std::nanf("")))), "not a finite number"},
        {"an infinite held touch", BodyWith(touchAt(-INFINITY), IdleFrames(1)), "not a finite number"},
        {"a 5 MB text", Body().Str(std::string(5u << 20, 'x')).out, "too many bytes in a text"},
        {"0-second frames", BodyWith({}, FramesHead(600).Var(0).Byte(1).F64(0).Var(0).Var(599).out), "seconds"},
        {"frames before any seconds", BodyWith({}, FramesHead(600).Var(600).out), "seconds"},
        {"NaN seconds", BodyWith({}, FramesHead(1).Var(0).Byte(1).F64(nan).Var(0).out), "seconds"},
        {"infinite seconds", BodyWith({}, FramesHead(1).Var(0).Byte(1).F64(inf).Var(0).out), "seconds"},
        {"denormal seconds", BodyWith({}, FramesHead(1).Var(0).Byte(1).F64(4.9e-324).Var(0).out), "seconds"},
        {"negative microseconds", BodyWith({}, FramesHead(1).Var(0).Byte(3).Signed(-16667).Var(0).out), "seconds"},
        {"microseconds that overflow",
         BodyWith({}, FramesHead(2).Var(0).Byte(3).Signed(16667).Var(0).Var(0).Byte(3).Signed(INT64_MAX).Var(0).out),
         "seconds"},
        {"no checkpoints for two seconds", BodyWith({}, second), "checkpoints are missing from the 1 s mark"},
        {"a checkpoint out of place", BodyWith({}, second, 1).replace(BodyWith({}, second, 1).size() - 11, 1, "\x02"),
         "not where its frames put it"},
        {"start frame count INT64_MAX", BodyWith(maxFrameCount, IdleFrames(1)), "frame count is out of range"},
        {"clock ticks INT64_MAX", BodyWith(maxTicks, IdleFrames(1)), "start time is out of range"},
        {"offset -INT64_MAX", BodyWith(minOffset, IdleFrames(1)), "offset is out of range"},
        {"offset INT64_MAX", BodyWith(maxOffset, IdleFrames(1)), "offset is out of range"},
        {"NaN world time", BodyWith(withTime(0, nan), IdleFrames(1)), "world time is out of range"},
        {"a fixed step of 0", BodyWith(withTime(3, 0), IdleFrames(1)), "fixed step is out of range"},
        {"an infinite time scale", BodyWith(withTime(2, inf), IdleFrames(1)), "time scale is out of range"},
    };
    for (auto& c : cases) {
        // DecodeBody takes the bare body, so no header or checksum can refuse it first and the
        // message has to come from the content.
        ReadResult r = DecodeBody(c.body);
        EXPECT_FALSE(r.replay) << c.name;
        EXPECT_EQ(r.error, ReadError::Corrupt) << c.name;
        EXPECT_NE(r.message.find("the file is damaged"), std::string::npos) << c.name << ": " << r.message;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.name << ": " << r.message;
    }
    // The same bodies with their checkpoint, and an idle file, are fine.
    EXPECT_TRUE(DecodeBody(BodyWith({}, second, 1)).replay) << DecodeBody(BodyWith({}, second, 1)).message;
    // 59 frames last 0.983 s, just short of the first whole second, so this body is valid with no
    // checkpoint.
    EXPECT_TRUE(DecodeBody(BodyWith({}, IdleFrames(59))).replay);
    // A header that claims a body far larger than its packing allows is refused before making room.
    std::string liar = Pack(BodyWith({}, IdleFrames(1)));
    // The body size is stored from byte 12 on, lowest byte first. With 0x80 in the third byte it
    // reads 0x800000, which is 8,388,608.
    liar[12] = liar[13] = 0, liar[14] = static_cast<char>(0x80);  // 8 MiB from a few bytes
    // The checksum covers everything before the last four bytes and is stored there, lowest byte
    // first. Computing it again after the edit leaves the size claim as the one thing wrong.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(liar.data()), static_cast<uInt>(liar.size() - 4));
    for (int i = 0; i < 4; ++i) liar[liar.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    ReadResult r = Decode(liar);
    EXPECT_FALSE(r.replay);
    EXPECT_NE(r.message.find("its body is too large"), std::string::npos) << r.message;
}
