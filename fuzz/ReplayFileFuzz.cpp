// Fuzz target: the replay reader. The first byte picks what the rest is: even,
// an unpacked body (past the checksum, where most of the reading is); odd, a
// whole file. A replay that reads must be within the bounds playback relies on
// and write back a body that reads to the same bytes again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/replay/ReplayFile.h"

namespace {
using namespace Engine::Replay;

void CheckBounds(const ReplayFile& rp) {
    if (rp.frames.size() > Limits::frames || rp.checkpoints.size() > rp.frames.size()) std::abort();
    size_t events = rp.start.input.carry.size();
    for (auto& f : rp.frames) {
        if (!(f.seconds > 0 && f.seconds <= Limits::frameSeconds) || !std::isnormal(f.seconds)) std::abort();
        if (!FitsLimits(f.events, events)) std::abort();
        events += f.events.size();
    }
    for (auto& t : rp.start.input.touches)
        if (!std::isfinite(t.position.x) || !std::isfinite(t.position.y) || t.fingerId < 0 ||
            t.fingerId > Limits::maxFinger)
            std::abort();
    if (rp.start.frameCount < 0 || rp.start.frameCount > Limits::frameCount) std::abort();
    if (!(rp.start.fixedDeltaTime > 0) || !std::isfinite(rp.start.time)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadResult r = (data[0] & 1) ? Decode(bytes) : DecodeBody(bytes);
    if (!r.replay) {
        if (r.error == ReadError::None || r.message.empty()) std::abort();
        return 0;
    }
    CheckBounds(*r.replay);
    const std::string once = EncodeBody(*r.replay);
    ReadResult again = DecodeBody(once);
    if (!again.replay || EncodeBody(*again.replay) != once) std::abort();
    return 0;
}
