/*
 * Turns a replay into bytes and back. Encode writes the body with Writer, and Pack puts it behind
 * a header as zlib data with a CRC-32 at the end; Decode checks that wrapping, inflates the body
 * and passes it to DecodeBody. The body has no field tags, so ParseBody must read in exactly the
 * order in which Body writes. Events and frames are coded as changes from earlier ones, so both
 * sides must also carry the same state along. Reader reports bad data by throwing BadBody, which
 * DecodeBody turns into a failed ReadResult.
 */
#include "engine/replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <zlib.h>

#include "engine/io/Prefs.h"
#include "engine/replay/ReplayState.h"

namespace Engine::Replay {
namespace {

constexpr char kMagic[4] = {'T', 'F', 'R', 'P'};
constexpr size_t kHeaderSize = 16;  // magic, version, packed size, body size
constexpr size_t kTrailerSize = 4;  // CRC-32
// A battle is a few hundred kilobytes at most; refuse to inflate absurd sizes.
constexpr uint32_t kMaxBodySize = 64u << 20;
// zlib packs at most about 1032 to 1: a body size beyond that is a lie.
constexpr uint64_t kMaxPackRatio = 1100;

// Lowest byte first, built by shifts, so the file does not depend on the byte order of the
// machine.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Does no bounds check: the caller must know that four bytes exist at `at`. The cast through
// unsigned char keeps bytes of 0x80 and up from being sign-extended over the others.
uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// ---- body writer ----
class Writer {
public:
    std::string out;
    void Byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
    // 0x02. Values below 128 take one byte.
    void Var(uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<uint8_t>(v));
    }
    // Folds the sign into bit 0, so that small negative numbers stay short too: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void Signed(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Stores the bit pattern, so the value comes back exactly, without rounding through text.
    void F64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        U64(u);
    }
    void F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Str(const std::string& s) {
        Var(s.size());
        out += s;
    }
    void Texts(const NamedTexts& t) {
        Var(t.size());
        for (auto& [k, v] : t) Str(k), Str(v);
    }
};

// ---- body reader: every read is bounds-checked; a short body throws ----
struct BadBody : std::runtime_error {
    using std::runtime_error::runtime_error;
};
class Reader {
public:
    explicit Reader(const std::string& in) : _in(in) {}
    uint8_t Byte() {
        if (_at >= _in.size()) throw BadBody("the data ends early");
        return static_cast<uint8_t>(_in[_at++]);
    }
    uint64_t Var() {
        uint64_t v = 0;
        // The shifts run from 0 to 63, which allows ten bytes, enough for any 64-bit value. If the
        // tenth still announces another, the loop ends and the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = Byte();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw BadBody("a number is too long");
    }
    int64_t Signed() {
        uint64_t u = Var();
        // Undoes the folding in Writer::Signed: the right-hand side is 0 for even u and all ones
        // for odd u. For u = 3 that is 1 with every bit flipped, which is -2.
        return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
    }
    /// A count of items that each take at least `minBytes`: never more than
    /// the bytes left, nor than `most` (named by `what` when it is).
    size_t Count(size_t minBytes, uint64_t most, const char* what) {
        uint64_t n = Var();
        if (n > most) throw BadBody(std::string("too many ") + what);
        // Dividing the bytes left avoids the overflow that n * minBytes could have. Callers size
        // their vectors from the result, so a false count is stopped here before it can cause a
        // large allocation.
        if (n > (_in.size() - _at) / std::max<size_t>(minBytes, 1)) throw BadBody("a count is larger than the data");
        return static_cast<size_t>(n);
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(Byte()) << (8 * i);
        return v;
    }
    double F64() {
        uint64_t u = U64();
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }
    float F32() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(Byte()) << (8 * i);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    /// A screen position: never NaN or infinite.
    float Coordinate() {
        float f = F32();
        if (!std::isfinite(f)) throw BadBody("a touch position is not a finite number");
        return f;
    }
    /// A finger number in 0 .. Limits::maxFinger.
    int Finger() {
        int64_t n = Signed();
        if (n < 0 || n > Limits::maxFinger) throw BadBody("a finger number is out of range");
        return static_cast<int>(n);
    }
    /// A finite double in [low, high].
    double Within(double low, double high, const char* what) {
        double d = F64();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(d >= low && d <= high)) throw BadBody(std::string(what) + " is out of range");
        return d;
    }
    std::string Str() {
        // Count has already made sure that n bytes are left, so the position cannot move past the
        // end.
        size_t n = Count(1, Limits::textBytes, "bytes in a text");
        std::string s = _in.substr(_at, n);
        _at += n;
        return s;
    }
    NamedTexts Texts() {
        // The smallest pair is an empty name and an empty text, one length byte each, hence 2.
        NamedTexts t(Count(2, Limits::texts, "named texts"));
        for (auto& [k, v] : t) k = Str(), v = Str();
        return t;
    }
    bool AtEnd() const { return _at == _in.size(); }

private:
    // A reference: the body has to outlive the reader.
    const std::string& _in;
    size_t _at = 0;
};

// ---- input events: a head byte, the finger, then only the coordinates that changed ----
// head: bits 0-1 kind, bit 2 x as before, bit 3 y as before, bits 4-7 finger (15 = a number follows)
constexpr uint8_t kSameX = 1 << 2, kSameY = 1 << 3;

// Remembers the last position of each finger, so a coordinate that has not changed costs one bit.
// Put and Get must see the same events in the same order, starting from a fresh coder, or the
// remembered positions drift apart. Back events carry no position and leave the memory alone.
class EventCoder {
public:
    void Put(Writer& w, const InputEvent& e) {
        uint8_t head = static_cast<uint8_t>(e.kind);
        bool hasPos = e.kind != InputEvent::Kind::Back;
        Vec2* last = nullptr;
        if (hasPos) {
            last = &_last[e.finger];
            if (Same(last->x, e.pos.x)) head |= kSameX;
            if (Same(last->y, e.pos.y)) head |= kSameY;
        }
        bool inlineFinger = e.finger >= 0 && e.finger < 15;
        // Finger 2 with x unchanged gives 0x24 plus the kind bits. Finger 20 does not fit, so the
        // upper half is 15 and the number follows as a signed value.
        head |= static_cast<uint8_t>((inlineFinger ? e.finger : 15) << 4);
        w.Byte(head);
        if (!inlineFinger) w.Signed(e.finger);
        if (!hasPos) return;
        if (!(head & kSameX)) w.F32(e.pos.x);
        if (!(head & kSameY)) w.F32(e.pos.y);
        *last = e.pos;
    }
    InputEvent Get(Reader& r) {
        uint8_t head = r.Byte();
        InputEvent e;
        e.kind = static_cast<InputEvent::Kind>(head & 3);
        int finger = head >> 4;
        // A finger stored in the head is 0 to 14 by construction; one that follows is
        // range-checked by Finger.
        e.finger = finger == 15 ? r.Finger() : finger;
        if (e.kind == InputEvent::Kind::Back) return e;
        Vec2& last = _last[e.finger];
        e.pos.x = (head & kSameX) ? last.x : r.Coordinate();
        e.pos.y = (head & kSameY) ? last.y : r.Coordinate();
        last = e.pos;
        return e;
    }

private:
    // Compares bits rather than values, so a change from 0.0 to -0.0 is written out and the
    // decoded position is exact.
    static bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    std::map<int, Vec2> _last;
};

void PutEvents(Writer& w, EventCoder& coder, const std::vector<InputEvent>& events) {
    w.Var(events.size());
    for (auto& e : events) coder.Put(w, e);
}
// `total` counts the events of the whole file.
std::vector<InputEvent> GetEvents(Reader& r, EventCoder& coder, size_t& total) {
    std::vector<InputEvent> events(r.Count(1, Limits::eventsPerFrame, "events in a frame"));
    total += events.size();
    if (total > Limits::events) throw BadBody("too many events");
    for (auto& e : events) e = coder.Get(r);
    return events;
}

// ---- frames: runs of frames like the one before (same seconds, no input) are one count ----
// record: <run> [<flags> <seconds> <events>]
//   flags bit 0: the seconds changed; bit 1: they are whole microseconds (a signed
//   difference to the last microsecond value follows) rather than a raw double.
constexpr uint8_t kNewSeconds = 1, kMicroseconds = 2;

bool WholeMicroseconds(double s, int64_t& us) {
    // Keeps the product below 1e15, where a double still holds whole numbers exactly and int64_t
    // has ample room. NaN fails the test as well.
    if (!(std::fabs(s) < 1e9)) return false;
    double r = std::round(s * 1e6);
    // Takes the short form only if the reader's division gives back the very same double. 0.016
    // passes as 16000; 1/60 rounds to 16667, and 0.016667 is a different double, so it is stored
    // raw.
    if (r / 1e6 != s) return false;
    us = static_cast<int64_t>(r);
    return true;
}

// Sixty frames of 0.016 s without input become: total 60, run 0, flags 3, step 16000, no events,
// run 59. The first frame needs a record of its own because `seconds` starts at 0.
void PutFrames(Writer& w, const std::vector<Frame>& frames) {
    w.Var(frames.size());
    EventCoder coder;
    double seconds = 0;
    int64_t lastUs = 0;
    uint64_t run = 0;
    for (auto& f : frames) {
        // A bit comparison, since a frame folded into a run is played back with exactly the
        // seconds of the one before.
        bool sameSeconds = std::memcmp(&f.seconds, &seconds, sizeof seconds) == 0;
        if (sameSeconds && f.events.empty()) {
            ++run;
            continue;
        }
        w.Var(run);
        run = 0;
        uint8_t flags = 0;
        int64_t us = 0;
        if (!sameSeconds) flags |= kNewSeconds | (WholeMicroseconds(f.seconds, us) ? kMicroseconds : 0);
        w.Byte(flags);
        if (flags & kMicroseconds) {
            // `lastUs` moves on microsecond records alone, so raw frames in between do not disturb
            // the differences. GetFrames keeps to the same rule.
            w.Signed(us - lastUs);
            lastUs = us;
        } else if (flags & kNewSeconds) {
            w.F64(f.seconds);
        }
        seconds = f.seconds;
        PutEvents(w, coder, f.events);
    }
    // A final run is written only when there is one. The reader stops as soon as it has all its
    // frames, so a trailing zero would be taken for the next field.
    if (run) w.Var(run);
}

// A frame's seconds: positive, normal and at most Limits::frameSeconds.
double FrameSeconds(double s) {
    // isnormal is false for zero, subnormals, infinities and NaN, which leaves the sign and the
    // upper limit to test.
    if (!std::isnormal(s) || s < 0 || s > Limits::frameSeconds)
        throw BadBody("a frame's seconds are not a positive number up to " +
                      std::to_string(static_cast<int>(Limits::frameSeconds)));
    return s;
}

std::vector<Frame> GetFrames(Reader& r, size_t& events) {
    uint64_t total = r.Var();
    if (total > Limits::frames) throw BadBody("too many frames");
    std::vector<Frame> frames;
    // The total is merely what the file claims, and a run can stand for many frames in a few
    // bytes. Reserving at most 65536 keeps a small file from asking for a huge block up front.
    frames.reserve(static_cast<size_t>(std::min<uint64_t>(total, 1u << 16)));
    EventCoder coder;
    double seconds = 0;
    int64_t lastUs = 0;
    while (frames.size() < total) {
        uint64_t run = r.Var();
        // The loop condition keeps `total` above the frames read so far, so this subtraction
        // cannot wrap.
        if (run > total - frames.size()) throw BadBody("a run of frames goes past the end");
        // Before the first record `seconds` is still 0, so a file that opens with a run is refused
        // here.
        if (run) FrameSeconds(seconds);
        for (uint64_t i = 0; i < run; ++i) frames.push_back({seconds, {}});
        // The last run may complete the frames, and then no record follows it.
        if (frames.size() == total) break;
        uint8_t flags = r.Byte();
        if (flags & ~(kNewSeconds | kMicroseconds)) throw BadBody("unknown frame flags");
        if (flags & kMicroseconds) {
            int64_t step = r.Signed();
            // Steps come from the file and may be of any size; a plain signed addition that
            // overflowed would be undefined behaviour.
            if (__builtin_add_overflow(lastUs, step, &lastUs)) throw BadBody("a frame's seconds are out of range");
            // The same division that WholeMicroseconds tried when writing, so the original double
            // comes back.
            seconds = static_cast<double>(lastUs) / 1e6;
        } else if (flags & kNewSeconds) {
            seconds = r.F64();
        }
        FrameSeconds(seconds);
        frames.push_back({seconds, GetEvents(r, coder, events)});
    }
    return frames;
}

// The checkpoints must be the ones playback takes: one after each frame that
// reached a whole second, but the last. A file with fewer verifies less than
// its length promises.
void CheckCheckpoints(const ReplayFile& rp) {
    SecondCounter counter;
    size_t at = 0;
    // A checkpoint is taken when the following frame begins, so a second reached by the last frame
    // has none. Its frame number counts the frames played: a second reached by index 59 belongs to
    // frame 60.
    for (size_t i = 0; i + 1 < rp.frames.size(); ++i) {
        auto second = counter.Add(rp.frames[i].seconds);
        if (!second) continue;
        if (at >= rp.checkpoints.size()) throw BadBody("checkpoints are missing from the " +
                                                       std::to_string(*second) + " s mark on");
        const Checkpoint& c = rp.checkpoints[at++];
        if (c.second != *second || c.frame != i + 1) throw BadBody("a checkpoint is not where its frames put it");
    }
    if (at != rp.checkpoints.size()) throw BadBody("a checkpoint lies past the last frame");
}

std::string Body(const ReplayFile& rp) {
    Writer w;
    w.Str(rp.gameVersion);
    w.Str(rp.scene);
    w.Texts(rp.settings);
    w.Texts(rp.documents);
    w.Texts(rp.info);
    const StartState& s = rp.start;
    for (uint64_t v : s.random) w.U64(v);
    w.U64(static_cast<uint64_t>(s.clockUtcTicks));
    w.Signed(s.clockOffsetSeconds);
    for (double d : {s.time, s.unscaledTime, s.timeScale, s.fixedDeltaTime, s.fixedAccumulator, s.maximumDeltaTime})
        w.F64(d);
    w.Signed(s.frameCount);
    w.Var(static_cast<uint64_t>(s.screenWidth));
    w.Var(static_cast<uint64_t>(s.screenHeight));
    w.Var(s.input.touches.size());
    for (auto& t : s.input.touches) {
        w.Signed(t.fingerId);
        w.F32(t.position.x), w.F32(t.position.y);
        w.F32(t.deltaPosition.x), w.F32(t.deltaPosition.y);
        w.Byte(static_cast<uint8_t>(t.phase));
    }
    w.Byte(s.input.back ? 1 : 0);
    // The carried events get a coder of their own, and PutFrames starts a fresh one. ParseBody
    // splits them in the same way, so positions from here do not leak into the frames.
    EventCoder carry;
    PutEvents(w, carry, s.input.carry);
    w.Var(rp.probeNames.size());
    for (auto& n : rp.probeNames) w.Str(n);
    PutFrames(w, rp.frames);
    w.Var(rp.checkpoints.size());
    uint32_t second = 0;
    uint64_t frame = 0;
    for (auto& c : rp.checkpoints) {
        // Stored as growth since the previous checkpoint, which needs them in rising order.
        // Checkpoints at 1 s, frame 60 and 2 s, frame 120 are written as 1, 60 and 1, 60.
        w.Var(c.second - second);
        w.Var(c.frame - frame);
        second = c.second, frame = c.frame;
        w.U64(c.hash);
        w.Var(c.values.size());
        for (double v : c.values) w.F64(v);
    }
    return std::move(w.out);
}

// Checks each number that has a limit as soon as it is read, so later steps can build on it. A
// failure throws and the half-filled replay is dropped.
ReplayFile ParseBody(const std::string& body) {
    Reader r(body);
    ReplayFile rp;
    rp.gameVersion = r.Str();
    rp.scene = r.Str();
    rp.settings = r.Texts();
    rp.documents = r.Texts();
    rp.info = r.Texts();
    StartState& s = rp.start;
    for (auto& v : s.random) v = r.U64();
    uint64_t ticks = r.U64();
    // Compared as unsigned, so a negative tick count, which turns into a huge number, is refused
    // by the same test.
    if (ticks > static_cast<uint64_t>(Limits::clockTicks)) throw BadBody("the start time is out of range");
    s.clockUtcTicks = static_cast<int64_t>(ticks);
    s.clockOffsetSeconds = r.Signed();
    if (s.clockOffsetSeconds < -Limits::clockOffsetSeconds || s.clockOffsetSeconds > Limits::clockOffsetSeconds)
        throw BadBody("the time zone offset is out of range");
    // World time: finite, and steps that move forward.
    s.time = r.Within(0, Limits::worldSeconds, "the world time");
    s.unscaledTime = r.Within(0, Limits::worldSeconds, "the unscaled world time");
    s.timeScale = r.Within(0, 100, "the time scale");
    s.fixedDeltaTime = r.Within(1e-6, 10, "the fixed step");
    s.fixedAccumulator = r.Within(0, 1e6, "the fixed-step accumulator");
    s.maximumDeltaTime = r.Within(1e-6, Limits::frameSeconds, "the maximum step");
    s.frameCount = r.Signed();
    if (s.frameCount < 0 || s.frameCount > Limits::frameCount) throw BadBody("the frame count is out of range");
    uint64_t sw = r.Var(), sh = r.Var();
    // A window playback opens a window this size: no larger than --window-size allows.
    if (sw == 0 || sh == 0 || sw > 8192 || sh > 8192) throw BadBody("bad screen size");
    s.screenWidth = static_cast<int>(sw), s.screenHeight = static_cast<int>(sh);
    // A touch takes at least 18 bytes: one for the finger, sixteen for four floats and one for the
    // phase.
    s.input.touches.resize(r.Count(18, Limits::touches, "touches"));
    for (auto& t : s.input.touches) {
        t.fingerId = r.Finger();
        t.position.x = r.Coordinate(), t.position.y = r.Coordinate();
        t.deltaPosition.x = r.Coordinate(), t.deltaPosition.y = r.Coordinate();
        uint8_t phase = r.Byte();
        if (phase > static_cast<uint8_t>(TouchPhase::Canceled)) throw BadBody("bad touch phase");
        t.phase = static_cast<TouchPhase>(phase);
    }
    s.input.back = r.Byte() != 0;
    // Starts with the carried events and goes on through the frames, so the limit holds for the
    // file as a whole.
    size_t events = 0;
    EventCoder carry;
    s.input.carry = GetEvents(r, carry, events);
    rp.probeNames.resize(r.Count(1, Limits::probes, "probes"));
    for (auto& n : rp.probeNames) n = r.Str();
    rp.frames = GetFrames(r, events);
    // Playback takes at most one checkpoint a frame.
    rp.checkpoints.resize(r.Count(11, rp.frames.size(), "checkpoints"));
    uint64_t second = 0, frame = 0;
    for (auto& c : rp.checkpoints) {
        second += r.Var();
        frame += r.Var();
        // Both only grow; a step past the last frame (or that wraps) ends the check.
        if (frame > rp.frames.size() || second > frame * static_cast<uint64_t>(Limits::frameSeconds) + 1)
            throw BadBody("a checkpoint lies past the last frame");
        c.second = static_cast<uint32_t>(second), c.frame = frame;
        c.hash = r.U64();
        // There may be fewer values than probe names but not more; Player::Compare stops at the
        // shorter list and uses the index to look up the name.
        c.values.resize(r.Count(8, rp.probeNames.size(), "checkpoint values"));
        for (double& v : c.values) v = r.F64();
    }
    if (!r.AtEnd()) throw BadBody("there are bytes after the end");
    // Comes last because it replays the seconds of all frames against the finished list of
    // checkpoints.
    CheckCheckpoints(rp);
    return rp;
}

ReadResult Fail(ReadError e, std::string message) {
    ReadResult r;
    r.error = e;
    r.message = std::move(message);
    return r;
}

}  // namespace

// Adds up all frames on every call, so the cost grows with the length of the replay.
double ReplayFile::Seconds() const {
    double s = 0;
    for (auto& f : frames) s += f.seconds;
    return s;
}

// The first entry wins when a name occurs twice. A missing name and an empty text both give an
// empty string.
std::string ReplayFile::Find(const NamedTexts& texts, const std::string& name) {
    for (auto& [k, v] : texts)
        if (k == name) return v;
    return {};
}

// Lets a recorder refuse events that the reader would reject later. `eventsSoFar` must not include
// `events` yet. The position of a Back event is not tested because it is never written.
bool FitsLimits(const std::vector<InputEvent>& events, size_t eventsSoFar) {
    if (events.size() > Limits::eventsPerFrame || eventsSoFar + events.size() > Limits::events) return false;
    for (auto& e : events) {
        if (e.finger < 0 || e.finger > Limits::maxFinger) return false;
        if (e.kind != InputEvent::Kind::Back && !(std::isfinite(e.pos.x) && std::isfinite(e.pos.y))) return false;
    }
    return true;
}

std::string EncodeBody(const ReplayFile& replay) { return Body(replay); }

std::string Encode(const ReplayFile& replay) { return Pack(Body(replay)); }

std::string Pack(const std::string& body) {
    // compressBound gives the worst-case size for the buffer; compress2 then sets `packedSize` to
    // what it used, and the string is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<uint32_t>(packed.size()));
    PutU32(out, static_cast<uint32_t>(body.size()));
    out += packed;
    // Covers the header as well as the packed data, so a damaged size field shows up too.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
    PutU32(out, static_cast<uint32_t>(crc));
    return out;
}

ReadResult Decode(const std::string& bytes) {
    const std::string magic(kMagic, sizeof kMagic);
    if (bytes.size() < magic.size()) {
        // A file holding just the first letters of the magic counts as cut off, while an empty one
        // is not taken for a replay at all.
        if (!bytes.empty() && magic.compare(0, bytes.size(), bytes) == 0)
            return Fail(ReadError::Truncated, "the file is truncated (it ends inside its header)");
        return Fail(ReadError::NotAReplay, "this is not a replay file");
    }
    if (bytes.compare(0, magic.size(), magic) != 0) return Fail(ReadError::NotAReplay, "this is not a replay file");
    if (bytes.size() < 8) return Fail(ReadError::Truncated, "the file is truncated (it ends inside its header)");
    uint32_t version = GetU32(bytes, 4);
    // Judged before the remaining header fields are read, so a file of another version is reported
    // as such and not as truncated or corrupt.
    if (version != kFormatVersion)
        return Fail(ReadError::OtherFormat, "the replay has format version " + std::to_string(version) +
                                                "; this game reads version " + std::to_string(kFormatVersion));
    if (bytes.size() < kHeaderSize + kTrailerSize)
        return Fail(ReadError::Truncated, "the file is truncated (it ends inside its header)");
    uint32_t packedSize = GetU32(bytes, 8), bodySize = GetU32(bytes, 12);
    // Added up in 64 bits: a packed size near the 32-bit limit would otherwise wrap and pass for a
    // short file.
    uint64_t whole = kHeaderSize + static_cast<uint64_t>(packedSize) + kTrailerSize;
    if (bytes.size() < whole)
        return Fail(ReadError::Truncated, "the file is truncated: " + std::to_string(bytes.size()) + " of " +
                                              std::to_string(whole) + " bytes");
    if (bytes.size() > whole)
        return Fail(ReadError::Corrupt, "the file is corrupt: " + std::to_string(bytes.size() - whole) +
                                            " bytes after its end");
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(whole - kTrailerSize));
    if (static_cast<uint32_t>(crc) != GetU32(bytes, static_cast<size_t>(whole - kTrailerSize)))
        return Fail(ReadError::Corrupt, "the file is corrupt (its checksum does not match)");
    // Tested before the buffer is allocated. For 1000 packed bytes the body may claim up to 1064 *
    // 1100 = 1170400 bytes; the extra 64 gives very small files some slack.
    if (bodySize > kMaxBodySize || bodySize > (static_cast<uint64_t>(packedSize) + 64) * kMaxPackRatio)
        return Fail(ReadError::Corrupt, "the file is damaged (its body is too large)");
    std::string body(bodySize, '\0');
    // Goes in as the room available and comes back as the bytes unpacked, which must equal the
    // size in the header.
    uLongf got = bodySize;
    int z = uncompress(reinterpret_cast<Bytef*>(body.data()), &got,
                       reinterpret_cast<const Bytef*>(bytes.data() + kHeaderSize), packedSize);
    if (z != Z_OK || got != bodySize) return Fail(ReadError::Corrupt, "the file is corrupt (its body does not unpack)");
    return DecodeBody(body);
}

// Also takes a body that was never packed, as EncodeBody returns it. The second handler catches
// other standard exceptions, such as a failed allocation, with the same result.
ReadResult DecodeBody(const std::string& body) {
    try {
        ReadResult r;
        r.replay = ParseBody(body);
        return r;
    } catch (const BadBody& e) {
        return Fail(ReadError::Corrupt, std::string("the file is damaged (") + e.what() + ")");
    } catch (const std::exception& e) {
        return Fail(ReadError::Corrupt, std::string("the file is damaged (") + e.what() + ")");
    }
}

ReadResult ReadFile(const std::string& path) {
    // Binary mode matters on Windows, where text mode would alter line-ending bytes and break the
    // checksum.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(ReadError::NotAReplay, "cannot read '" + path + "'");
    std::stringstream ss;
    ss << in.rdbuf();
    return Decode(ss.str());
}

// `error` is set on failure and left as it was on success.
bool WriteFile(const std::string& path, const ReplayFile& replay, std::string& error) {
    if (!Prefs::WriteFileAtomic(path, Encode(replay))) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine::Replay
