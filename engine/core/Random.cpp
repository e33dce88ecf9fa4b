/*
 * Draws the game's random numbers from one xoshiro256** state shared by all callers, so each draw
 * moves the sequence on for everyone and a restored state replays the same numbers.
 */
#include "engine/core/Random.h"

namespace Engine {
namespace {
// splitmix64 seeding into xoshiro256**: same numbers on every platform.
struct State {
    uint64_t s[4];
};
State g_state;
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
// Seeds the state during static initialisation, after g_state because objects in one file are set
// up in order; a state of all zeros would yield only zeros.
struct Init {
    Init() { Random::Seed(0x5EEDull); }
} g_init;
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& v : g_state.s) v = SplitMix(seed);
}

Random::StateWords Random::GetState() {
    StateWords w;
    for (int i = 0; i < 4; ++i) w.s[i] = g_state.s[i];
    return w;
}

void Random::SetState(const StateWords& w) {
    for (int i = 0; i < 4; ++i) g_state.s[i] = w.s[i];
}

uint64_t Random::NextU64() {
    uint64_t* s = g_state.s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (a >= b) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Draws at or above the largest multiple of span are repeated, as their remainders would
    // favour low results. For span 6 that rejects just the top four 64-bit values.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], inclusive of 1.0.
    uint64_t r = NextU64() % ((1u << 24) + 1);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace Engine
