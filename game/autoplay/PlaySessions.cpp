/*
 * Measures play by the engine's wall clock and, where that clock is a manual one, jumps it over
 * the time between sessions. Start has to come first, since SessionOver and DaysPlayed count from
 * the stamps it sets. TakeBreak renews only the session's stamp, so the day count keeps running
 * from the first session.
 */
#include "game/autoplay/PlaySessions.h"

namespace Autoplay {
using Engine::DateTime;

void PlaySessions::Start() {
    _started = _sessionStarted = DateTime::UtcNow();
    _sessions = _sessionOfDay = 1;
}

bool PlaySessions::SessionOver() const {
    if (_setup.sessionMinutes <= 0) return false;
    return (DateTime::UtcNow() - _sessionStarted).TotalMinutes() >= _setup.sessionMinutes;
}

bool PlaySessions::TakeBreak() {
    auto* clock = dynamic_cast<Engine::ManualClock*>(&Engine::Clock::Get());
    if (!clock) return false;
    if (_sessionOfDay < _setup.sessionsPerDay) {
        clock->Advance(_setup.breakHours * 3600);
        ++_sessionOfDay;
    } else {
        // Back the next morning (local time).
        const DateTime local = DateTime::Now();
        DateTime morning = local.Date().AddHours(_setup.morningHour);
        // At 23:00 with morningHour 8, today's 08:00 is past, so the clock jumps nine hours to
        // tomorrow's; at 02:00 it jumps six, within the same date.
        if (morning <= local) morning = morning.AddDays(1);
        clock->Advance((morning - local).TotalSeconds());
        _sessionOfDay = 1;
    }
    ++_sessions;
    _sessionStarted = DateTime::UtcNow();
    return true;
}

double PlaySessions::DaysPlayed() const { return (DateTime::UtcNow() - _started).TotalDays(); }

}  // namespace Autoplay
