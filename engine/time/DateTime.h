#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A span of 100-ns ticks.
struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
    constexpr int Days() const { return static_cast<int>(ticks / (kTicksPerSecond * 86400)); }
    constexpr int Hours() const { return static_cast<int>(ticks / (kTicksPerSecond * 3600) % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / (kTicksPerSecond * 60) % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

/// Calendar date-time counted in 100-ns ticks from 0001-01-01T00:00:00,
/// with a kind (UTC, local or unspecified).
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
    /// Ticks of 1970-01-01T00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified, int64_t extraTicks = 0);

    /// Wall clock now, through the injectable Clock.
    static DateTime UtcNow();
    static DateTime Now();
    static const DateTime MinValue;

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / (kTicksPerSecond * 3600) % 24); }
    int Minute() const { return static_cast<int>(_ticks / (kTicksPerSecond * 60) % 60); }
    int Second() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / 10'000 % 1000); }
    /// 0 = Sunday.
    int DayOfWeek() const { return static_cast<int>((_ticks / kTicksPerDay + 1) % 7); }
    int DayOfYear() const;
    /// Midnight of the same day, same kind.
    DateTime Date() const { return {_ticks - _ticks % kTicksPerDay, _kind}; }

    DateTime AddTicks(int64_t t) const { return {_ticks + t, _kind}; }
    DateTime AddSeconds(double s) const { return AddTicks(static_cast<int64_t>(s * kTicksPerSecond)); }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400); }

    /// Converts with the clock's zone offset; unspecified counts as local for
    /// ToUniversalTime and as UTC for ToLocalTime (the platform's rule).
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    /// Seconds since 1970 (UTC view of this value).
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t s) { return {kUnixEpochTicks + s * kTicksPerSecond, DateTimeKind::Utc}; }

    /// "yyyy-MM-ddTHH:mm:ss.fffffff" plus "Z" for UTC or the zone offset for local.
    std::string ToIsoString() const;
    /// Reads "yyyy-MM-dd[THH:mm[:ss[.f…]]][Z|±HH:mm]". With "Z" or an offset the
    /// result is converted to local time (kind Local); without, it is Unspecified.
    static std::optional<DateTime> ParseIso(std::string_view text);

    TimeSpan operator-(const DateTime& o) const { return {_ticks - o._ticks}; }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.ticks); }
    // Comparisons look at ticks only, as the platform's DateTime does.
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// Source of wall time. The default reads the system clock and zone.
class IClock {
public:
    virtual ~IClock() = default;
    virtual int64_t UtcTicks() = 0;
    /// Offset of local time from UTC at the given UTC instant, in seconds.
    virtual int64_t LocalOffsetSeconds(int64_t utcTicks) = 0;
};

/// A clock that stands still unless advanced; a fixed zone offset.
class ManualClock : public IClock {
public:
    explicit ManualClock(int64_t utcTicks = 0, int64_t offsetSeconds = 0)
        : _ticks(utcTicks), _offset(offsetSeconds) {}
    int64_t UtcTicks() override { return _ticks; }
    int64_t LocalOffsetSeconds(int64_t) override { return _offset; }
    void Set(DateTime utc) { _ticks = utc.Ticks(); }
    void Advance(double seconds) { _ticks += static_cast<int64_t>(seconds * DateTime::kTicksPerSecond); }
    void SetOffsetSeconds(int64_t s) { _offset = s; }

private:
    int64_t _ticks;
    int64_t _offset;
};

class Clock {
public:
    /// Installs a clock (not owned); nullptr restores the system clock.
    static void Set(IClock* clock);
    static IClock& Get();
};

/// Installs a clock for a scope (tests).
class ScopedClock {
public:
    explicit ScopedClock(IClock& c) { Clock::Set(&c); }
    ~ScopedClock() { Clock::Set(nullptr); }
};

}  // namespace Engine
