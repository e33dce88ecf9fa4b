/*
 * Turns calendar dates into one count of 100-ns ticks since 0001-01-01 and back, and writes and
 * reads them as ISO text. Whole days go through a pair of inverse day-number functions; the time
 * of day is plain division of the ticks. The current time and zone offsets come from the installed
 * clock, or from the system clock when none is set, so local conversions and the parsing of text
 * with a zone depend on it.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Engine {
namespace {
// Days from 0001-01-01 to y-m-d (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of a year. For 1970-01-01 this gives year 1969 and doy 306, and the result
    // is 719162.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970
}
// Inverse of DaysFromCivil over the same March-based years: mp 0 is March and mp 10 is January, so
// the last lines map the month back and add one to the year for January and February.
void CivilFromDays(int64_t days0001, int& y, int& m, int& d) {
    int64_t z = days0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

class SystemClock : public IClock {
public:
    int64_t UtcTicks() override {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        auto t = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
        return DateTime::kUnixEpochTicks + t;
    }
    int64_t LocalOffsetSeconds(int64_t utcTicks) override {
        std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm.tm_gmtoff;
    }
};

IClock* g_clock = nullptr;
}  // namespace

const DateTime DateTime::MinValue{0, DateTimeKind::Unspecified};

void Clock::Set(IClock* clock) { g_clock = clock; }
IClock& Clock::Get() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 or more; the modulo wraps larger values, so 13 gives January's 31.
int DateTime::DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[(m - 1) % 12];
}

// Checks no ranges: the parts are just added up, so hour 24 gives midnight of the next day.
// ParseIso validates before it calls this.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind,
                             int64_t extraTicks) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t ticks = days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond + extraTicks;
    return {ticks, kind};
}

DateTime DateTime::UtcNow() { return {Clock::Get().UtcTicks(), DateTimeKind::Utc}; }
DateTime DateTime::Now() {
    int64_t utc = Clock::Get().UtcTicks();
    return {utc + Clock::Get().LocalOffsetSeconds(utc) * kTicksPerSecond, DateTimeKind::Local};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(_ticks / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(_ticks / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(_ticks / kTicksPerDay, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y = Year();
    return static_cast<int>(_ticks / kTicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    int64_t off = Clock::Get().LocalOffsetSeconds(_ticks);
    return {_ticks + off * kTicksPerSecond, DateTimeKind::Local};
}
DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // Local → UTC: the offset at the (approximate) UTC instant.
    int64_t off = Clock::Get().LocalOffsetSeconds(_ticks);
    // The first offset was looked up as if local time were UTC, which can be wrong near a zone
    // change. Say the zone goes from +1 to +2 at 01:00 UTC: local 01:30 first finds +2 and guesses
    // 23:30, where the second lookup finds +1, giving 00:30 UTC.
    int64_t guess = _ticks - off * kTicksPerSecond;
    off = Clock::Get().LocalOffsetSeconds(guess);
    return {_ticks - off * kTicksPerSecond, DateTimeKind::Utc};
}

int64_t DateTime::ToUnixSeconds() const {
    DateTime u = ToUniversalTime();
    int64_t t = u._ticks - kUnixEpochTicks;
    // Rounds down rather than toward zero, so one tick before 1970 gives -1, not 0.
    return t >= 0 ? t / kTicksPerSecond : -((-t + kTicksPerSecond - 1) / kTicksPerSecond);
}

std::string DateTime::ToIsoString() const {
    int y, m, d;
    CivilFromDays(_ticks / kTicksPerDay, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, Hour(), Minute(), Second(),
                  static_cast<long long>(_ticks % kTicksPerSecond));
    std::string s = buf;
    if (_kind == DateTimeKind::Utc) {
        s += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        int64_t off = Clock::Get().LocalOffsetSeconds(ToUniversalTime()._ticks);
        char sign = off < 0 ? '-' : '+';
        // With the sign kept apart, the divisions work on a positive number: -12600 prints as
        // -03:30.
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, static_cast<long long>(off / 3600),
                      static_cast<long long>(off / 60 % 60));
        s += buf;
    }
    return s;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view t) {
    size_t i = 0;
    // Reads exactly the given number of digits and moves i past them only on success, so a
    // one-digit month is refused.
    auto num = [&](int digits, int& out) {
        if (i + digits > t.size()) return false;
        out = 0;
        for (int k = 0; k < digits; ++k) {
            char c = t[i + k];
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        i += digits;
        return true;
    };
    auto expect = [&](char c) {
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    int64_t frac = 0;
    if (!num(4, y) || !expect('-') || !num(2, mo) || !expect('-') || !num(2, d)) return std::nullopt;
    // The month test must come before DaysInMonth, which indexes a table with it.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || y < 1) return std::nullopt;
    if (i < t.size() && (t[i] == 'T' || t[i] == ' ')) {
        ++i;
        if (!num(2, h) || !expect(':') || !num(2, mi)) return std::nullopt;
        if (expect(':')) {
            if (!num(2, s)) return std::nullopt;
            if (expect('.')) {
                int digits = 0;
                while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                    // Digits past the seventh are consumed but dropped, so the fraction is cut,
                    // not rounded.
                    if (digits < 7) frac = frac * 10 + (t[i] - '0');
                    ++digits;
                    ++i;
                }
                if (digits == 0) return std::nullopt;
                // Scales a short fraction to ticks: .5 becomes 5000000.
                for (int k = digits; k < 7; ++k) frac *= 10;
            }
        }
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    }
    DateTime local = FromParts(y, mo, d, h, mi, s, DateTimeKind::Unspecified, frac);
    if (i == t.size()) return local;
    int64_t offsetSeconds = 0;
    if (t[i] == 'Z') {
        ++i;
    } else if (t[i] == '+' || t[i] == '-') {
        int sign = t[i] == '-' ? -1 : 1;
        ++i;
        int oh, om = 0;
        if (!num(2, oh)) return std::nullopt;
        // The minutes may follow with or without a colon, or be left out: +05:30, +0530 and +05
        // all pass.
        if (expect(':')) {
            if (!num(2, om)) return std::nullopt;
        } else if (i < t.size()) {
            if (!num(2, om)) return std::nullopt;
        }
        offsetSeconds = sign * (oh * 3600LL + om * 60LL);
    } else {
        return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    // 10:00+02:00 becomes 08:00 UTC and then moves to the clock's own zone, so the written offset
    // is not kept.
    DateTime utc{local._ticks - offsetSeconds * kTicksPerSecond, DateTimeKind::Utc};
    return utc.ToLocalTime();
}

}  // namespace Engine
