/*
 * Prints a run's start, inputs and per-frame scene state as text that can be compared line by
 * line. Numbers appear as raw bits or hex floats, so two values that differ only in the last bit
 * still give different lines. The writers share one file handle and return at once if it could not
 * be opened.
 */
#include "engine/replay/StateTrace.h"

#include <cstring>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine::Replay {
namespace {
// Copies the representation instead of converting the value: 1.0f gives 3f800000, and 0.0f and
// -0.0f stay distinct.
unsigned Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Prints a parent before its children, one space deeper per level, so sibling order affects the
// output too.
void Walk(std::FILE* out, const GameObject& o, int depth) {
    auto& t = o.transform();
    std::fprintf(out, "%*s%s %d %08x %08x %08x %08x %08x", depth, "", o.name.c_str(), o.activeSelf() ? 1 : 0,
                 Bits(t.localPosition().x), Bits(t.localPosition().y), Bits(t.localRotation()),
                 Bits(t.localScale().x), Bits(t.localScale().y));
    // The velocity part appears only while the component has a live body, so gaining or losing one
    // also changes the line.
    if (auto* body = o.GetComponent<Rigidbody2D>(); body && body->body()) {
        Vec2 v = body->velocity();
        std::fprintf(out, " v %08x %08x %08x", Bits(v.x), Bits(v.y), Bits(body->angularVelocity()));
    }
    // Plain values too, for reading.
    std::fprintf(out, "  (%.9g %.9g %.9g)\n", t.localPosition().x, t.localPosition().y, t.localRotation());
    for (auto& c : o.children()) Walk(out, *c, depth + 1);
}
}  // namespace

StateTrace::StateTrace(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {}

StateTrace::~StateTrace() {
    if (_file) std::fclose(_file);
}

void StateTrace::Write(const World& world, uint64_t frame) {
    if (!_file) return;
    auto r = Random::GetState();
    std::fprintf(_file, "frame %llu random %016llx %016llx %016llx %016llx\n", static_cast<unsigned long long>(frame),
                 static_cast<unsigned long long>(r.s[0]), static_cast<unsigned long long>(r.s[1]),
                 static_cast<unsigned long long>(r.s[2]), static_cast<unsigned long long>(r.s[3]));
    // Roots with scene handle 0 are left out together with everything below them.
    for (auto& root : world.Roots())
        if (root->SceneHandle() != 0) Walk(_file, *root, 1);
}

}  // namespace Engine::Replay

namespace Engine::Replay {

void StateTrace::WriteStart(const StartState& s) {
    if (!_file) return;
    // %a prints a double in hexadecimal without rounding, so no bits are lost.
    std::fprintf(_file, "start time %a unscaled %a scale %a fixed %a accumulator %a frames %lld screen %dx%d clock %lld\n",
                 s.time, s.unscaledTime, s.timeScale, s.fixedDeltaTime, s.fixedAccumulator,
                 static_cast<long long>(s.frameCount), s.screenWidth, s.screenHeight,
                 static_cast<long long>(s.clockUtcTicks));
}

void StateTrace::WriteInput(double seconds, const std::vector<InputEvent>& events) {
    if (!_file) return;
    uint64_t u;
    std::memcpy(&u, &seconds, sizeof u);
    std::fprintf(_file, "input %016llx", static_cast<unsigned long long>(u));
    for (auto& e : events)
        std::fprintf(_file, " %d:%d %08x %08x (%.9g %.9g)", static_cast<int>(e.kind), e.finger, Bits(e.pos.x),
                     Bits(e.pos.y), e.pos.x, e.pos.y);
    std::fprintf(_file, "\n");
}

}  // namespace Engine::Replay
