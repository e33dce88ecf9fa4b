#pragma once
#include "engine/time/DateTime.h"

namespace Support {

/// A wall clock that moves only when told, installed for the object's life
/// (the system clock comes back afterwards). Starts at 2024-01-01 12:00 UTC
/// with local time equal to UTC unless told otherwise.
class ManualClock {
public:
    explicit ManualClock(Engine::DateTime utc = Engine::DateTime::FromParts(2024, 1, 1, 12, 0, 0, Engine::DateTimeKind::Utc),
                         int64_t localOffsetSeconds = 0)
        : _clock(utc.Ticks(), localOffsetSeconds) {
        Engine::Clock::Set(&_clock);
    }
    ~ManualClock() { Engine::Clock::Set(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(double seconds) { _clock.Advance(seconds); }
    void AdvanceHours(double hours) { _clock.Advance(hours * 3600); }
    void Set(Engine::DateTime utc) { _clock.Set(utc); }
    Engine::ManualClock& engineClock() { return _clock; }

private:
    Engine::ManualClock _clock;
};

}  // namespace Support
