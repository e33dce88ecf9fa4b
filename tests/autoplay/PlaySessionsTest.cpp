/*
 * Drives PlaySessions with a clock the test moves by hand: a session is over once its length has
 * passed, and TakeBreak moves the clock on to the start of the next one. The break after the day's
 * last session ends the next morning instead. On the system clock TakeBreak refuses and the
 * session count stays as it was.
 */
#include "game/autoplay/PlaySessions.h"

#include <gtest/gtest.h>

#include "tests/support/Clock.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Autoplay::PlaySessions;

// A day of 20-minute sessions four hours apart, then the night: back at 08:00
// local time (UTC+2 here) the next day.
TEST(PlaySessions, SessionsOfADayThenTheNextMorning) {
    // 06:00 UTC plus the offset of 7200 seconds is 08:00 local, the morning hour itself.
    Support::ManualClock clock(DateTime::FromParts(2026, 3, 1, 6, 0, 0, DateTimeKind::Utc), 2 * 3600);
    PlaySessions sessions({.sessionMinutes = 20, .breakHours = 4, .sessionsPerDay = 3, .morningHour = 8});
    sessions.Start();
    EXPECT_FALSE(sessions.SessionOver());
    clock.Advance(19 * 60);
    EXPECT_FALSE(sessions.SessionOver());
    // 19 + 1 minutes reach exactly 20, so the limit itself already ends the session.
    clock.Advance(60);
    EXPECT_TRUE(sessions.SessionOver());

    ASSERT_TRUE(sessions.TakeBreak());  // 08:20 local + 4 h
    EXPECT_EQ(DateTime::Now().Hour(), 12);
    EXPECT_EQ(DateTime::Now().Minute(), 20);
    EXPECT_FALSE(sessions.SessionOver()) << "a new session starts after the break";
    clock.Advance(25 * 60);
    ASSERT_TRUE(sessions.TakeBreak());  // 12:45 + 4 h
    EXPECT_EQ(DateTime::Now().Hour(), 16);
    clock.Advance(25 * 60);
    ASSERT_TRUE(sessions.TakeBreak());  // third of three: the next morning
    EXPECT_EQ(DateTime::Now().Day(), 2);
    EXPECT_EQ(DateTime::Now().Hour(), 8);
    EXPECT_EQ(DateTime::Now().Minute(), 0);
    // The first session plus one after each of the three breaks; from 08:00 to 08:00 is exactly
    // one day.
    EXPECT_EQ(sessions.sessions(), 4);
    EXPECT_NEAR(sessions.DaysPlayed(), 1.0, 1e-9);
}

TEST(PlaySessions, NoLengthIsOneEndlessSessionAndTheSystemClockIsNotMoved) {
    {
        // The manual clock lives only in this block, so the sessions below run on the system
        // clock.
        Support::ManualClock clock;
        PlaySessions endless({.sessionMinutes = 0});
        endless.Start();
        clock.AdvanceHours(48);
        EXPECT_FALSE(endless.SessionOver());
    }
    PlaySessions sessions({});
    sessions.Start();
    EXPECT_FALSE(sessions.TakeBreak());
    EXPECT_EQ(sessions.sessions(), 1);
}
