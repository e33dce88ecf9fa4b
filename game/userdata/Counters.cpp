/*
 * Adds a change to a stored int in long long arithmetic and brings the sum back within the int
 * range, logging when it had to be held.
 */
#include "game/userdata/Counters.h"

#include <limits>

#include "engine/io/Log.h"

namespace UserData {

int AddClamped(int value, long long delta, std::string_view what) {
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    // |delta| beyond the int range plus |value| still fits a long long.
    if (delta < lo + lo) delta = lo + lo;
    if (delta > hi + hi) delta = hi + hi;
    // Widening first keeps the addition from overflowing int: 2147483647 + 1 becomes 2147483648
    // here and is then returned as 2147483647.
    const long long sum = static_cast<long long>(value) + delta;
    if (sum >= lo && sum <= hi) return static_cast<int>(sum);
    Engine::Log::Error(Engine::Log::Str(what, " ", value, " + ", delta, " is out of range; kept at ",
                                        sum > hi ? hi : lo));
    return static_cast<int>(sum > hi ? hi : lo);
}

}  // namespace UserData
