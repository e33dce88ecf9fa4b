#pragma once
#include "engine/time/DateTime.h"

namespace Autoplay {

/// How the bot spreads its play over the days, as a player who plays a few
/// sessions a day: a session lasts a set time on the wall clock, a break
/// follows, and after the last session of a day the player is back the next
/// morning. Taking a break moves the run's wall clock (a manual clock, as
/// headless runs have) over the time away, so timers, offline income and
/// daily rewards run as they would.
class PlaySessions {
public:
    struct Setup {
        double sessionMinutes = 10;  // 0: one endless session
        double breakHours = 3;
        int sessionsPerDay = 4;
        int morningHour = 8;  // local time the first session of a day starts at
    };

    explicit PlaySessions(Setup setup) : _setup(setup) {}

    /// The first session starts now.
    void Start();
    /// The session has lasted its time.
    bool SessionOver() const;
    /// Moves the clock over the break (or the night) and starts the next
    /// session. False when the clock cannot be moved (the system clock).
    bool TakeBreak();

    int sessions() const { return _sessions; }
    /// Days on the wall clock since Start.
    double DaysPlayed() const;

private:
    Setup _setup;
    Engine::DateTime _started;         // of the first session (UTC)
    Engine::DateTime _sessionStarted;  // of this one (UTC)
    int _sessions = 1;
    int _sessionOfDay = 1;
};

}  // namespace Autoplay
