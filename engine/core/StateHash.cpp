/*
 * Folds the world's object tree into one 64-bit value: both entry points pass a single running Fnv
 * through Walk, which takes each parent before its children, so sibling order counts.
 */
#include "engine/core/StateHash.h"

#include <cstring>
#include <string_view>

#include "engine/core/World.h"

namespace Engine {
namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Str(std::string_view s) {
        Bytes(s.data(), s.size());
        // The closing zero byte keeps name "ab" with tag "c" apart from name "a" with tag "bc".
        Bytes("\0", 1);
    }
    void F(float f) {
        uint32_t u;
        // Hashes the exact bits, so 0.0 and -0.0 count as different values.
        std::memcpy(&u, &f, sizeof u);
        Bytes(&u, sizeof u);
    }
};

void Walk(const GameObject& o, Fnv& f) {
    f.Str(o.name);
    f.Str(o.tag);
    unsigned char active = o.activeSelf() ? 1 : 0;
    f.Bytes(&active, 1);
    auto& t = o.transform();
    f.F(t.localPosition().x);
    f.F(t.localPosition().y);
    f.F(t.localRotation());
    f.F(t.localScale().x);
    f.F(t.localScale().y);
    for (auto& c : o.children()) Walk(*c, f);
}
}  // namespace

uint64_t StateHash(const World& world) {
    Fnv f;
    for (auto& r : world.Roots()) Walk(*r, f);
    return f.h;
}

uint64_t SceneStateHash(const World& world) {
    Fnv f;
    for (auto& r : world.Roots())
        if (r->SceneHandle() != 0) Walk(*r, f);
    return f.h;
}

}  // namespace Engine
