#pragma once
// Replay bodies written field by field (docs/replay.md), for files the game
// would never write.
#include <cstdint>
#include <cstring>
#include <string>

namespace ReplayBodies {

// A body written field by field, for files the game would never write.
class Body {
public:
    Body& Byte(uint8_t b) { return out.push_back(static_cast<char>(b)), *this; }
    Body& Var(uint64_t v) {
        for (; v >= 0x80; v >>= 7) Byte(static_cast<uint8_t>(v | 0x80));
        return Byte(static_cast<uint8_t>(v));
    }
    Body& Signed(int64_t v) { return Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    Body& U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Body& F64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        return U64(u);
    }
    Body& F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    Body& Str(const std::string& s) { return Var(s.size()), out += s, *this; }
    std::string out;
};

// The fields of a start state, each replaceable by a test case.
struct Start {
    uint64_t ticks = 638000000000000000;
    int64_t offset = 3600;
    double time[6] = {0, 0, 1, 0.02, 0, 1.0 / 3};
    int64_t frameCount = 0;
    float touch[4] = {0, 0, 0, 0};
    bool withTouch = false;
};

// A whole body: a start, `frames` (the frames part, count included) and no checkpoints.
inline std::string BodyWith(const Start& st, const std::string& frames, uint64_t checkpoints = 0) {
    Body b;
    b.Str("9.9.9").Str("InGame").Var(0).Var(0).Var(0);
    for (int i = 0; i < 4; ++i) b.U64(1);
    b.U64(st.ticks).Signed(st.offset);
    for (double d : st.time) b.F64(d);
    b.Signed(st.frameCount).Var(540).Var(960);
    b.Var(st.withTouch ? 1 : 0);
    if (st.withTouch) {
        b.Signed(1);
        for (float f : st.touch) b.F32(f);
        b.Byte(0);
    }
    b.Byte(0).Var(0).Var(0);  // back key, no held-over events, no probes
    b.out += frames;
    b.Var(checkpoints);
    for (uint64_t i = 0; i < checkpoints; ++i) b.Var(1).Var(60).U64(0).Var(0);
    return b.out;
}

// `n` frames of 1/60 s: one record, then a run of the rest.
inline std::string IdleFrames(uint64_t n) {
    Body b;
    b.Var(n).Var(0).Byte(3).Signed(16667).Var(0);
    if (n > 1) b.Var(n - 1);
    return b.out;
}
// One frame of 1/60 s holding `events`.
inline std::string FrameOf(uint64_t count, const std::string& events) {
    Body b;
    b.Var(1).Var(0).Byte(3).Signed(16667).Var(count);
    return b.out + events;
}
inline std::string Downs(int fingers, float x = 10) {
    Body b;
    for (int i = 0; i < fingers; ++i) b.Byte(0xf0).Signed(i).F32(x).F32(20);
    return b.out;
}
inline Body FramesHead(uint64_t n) { return std::move(Body().Var(n)); }

}  // namespace ReplayBodies
