/*
 * Pins the exact text that floats and dates take in JSON and checks that it reads back to the same
 * value. The float tests need no setup, while the date tests first install a manual clock, because
 * the text of a local time carries the zone offset and reading an offset converts into that zone.
 * With the offset fixed at seven hours, the expected texts hold on a machine in any zone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"
#include "game/userdata/JsonText.h"

using namespace UserData::Json;
using Engine::DateTime;
using Engine::DateTimeKind;

TEST(FloatText, SevenDigitsWhenTheyRoundTripElseNine) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits of 1/3, 0.3333333, read back as a different float, so nine are written. Both
    // zeros give "0.0", and values that are not finite become quoted strings because JSON has no
    // number for them.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {1800.0f, "1800.0"},
        {1799.25f, "1799.25"},
        {-2.5f, "-2.5"},
        {0.0f, "0.0"},
        {-0.0f, "0.0"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {1e20f, "1E+20"},
        {1234567.0f, "1234567.0"},
        {16777217.0f, "16777216.0"},     // 1.677722E+07 would read back as 16777220
        {123456789.0f, "123456792.0"},   // the nearest float, nine digits
        {1.0f / 3.0f, "0.333333343"},
        {3.4028235e38f, "3.40282347E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::min(), "1.17549435E-38"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST(FloatText, EveryFiniteFloatReadsBackExactly) {
    std::mt19937 rng(42);
    for (int i = 0; i < 20000; ++i) {
        // Raw bits spread over the whole exponent range, subnormals included, and the fixed seed
        // repeats the same values on each run.
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN and the infinities are written as strings, on which get<float>() would throw.
        if (!std::isfinite(f)) continue;
        const std::string text = FloatText(f);
        const float back = nlohmann::json::parse(text).get<float>();
        ASSERT_EQ(back, f) << text;
        // A sign, nine digits with a point and an exponent come to 15 characters, as in
        // -1.17549435E-38.
        ASSERT_LE(text.size(), 16u) << text;
    }
}

TEST(DateTimeText, WritesZoneAndOnlyTheNeededFractionDigits) {
    Engine::ManualClock clock(0, 7 * 3600);
    Engine::ScopedClock scoped(clock);
    // The last argument counts ticks of 100 ns: 5000000 is half a second and prints as .5, with
    // trailing zeros dropped.
    auto utc = [](int64_t extra) { return DateTime::FromParts(2024, 3, 5, 8, 15, 30, DateTimeKind::Utc, extra); };
    struct Case {
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {utc(0), "2024-03-05T08:15:30Z"},
        {utc(1234567), "2024-03-05T08:15:30.1234567Z"},
        {utc(5000000), "2024-03-05T08:15:30.5Z"},
        {utc(1), "2024-03-05T08:15:30.0000001Z"},
        {utc(1200000), "2024-03-05T08:15:30.12Z"},
        {DateTime::FromParts(2024, 3, 5, 15, 15, 30, DateTimeKind::Local, 5000000), "2024-03-05T15:15:30.5+07:00"},
        {DateTime::FromParts(2024, 3, 5, 15, 15, 30, DateTimeKind::Unspecified), "2024-03-05T15:15:30"},
        {DateTime(), "0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeText(c.value), c.text);

    // Minus 19800 seconds must print as -05:30, one sign in front of both hours and minutes.
    clock.SetOffsetSeconds(-(5 * 3600 + 30 * 60));
    EXPECT_EQ(DateTimeText(DateTime::FromParts(2024, 1, 2, 3, 4, 5, DateTimeKind::Local)), "2024-01-02T03:04:05-05:30");
}

TEST(DateTimeText, ReadsUtcAsUtcAndOffsetsIntoDeviceLocalTime) {
    Engine::ManualClock clock(0, 7 * 3600);
    Engine::ScopedClock scoped(clock);
    struct Case {
        const char* text;
        DateTime expected;
    };
    // An offset is taken off to reach UTC, then the device's seven hours are added: 23:30-01:00 is
    // 00:30Z the next day, so 07:30 local on the 6th.
    const Case cases[] = {
        {"2024-03-05T08:15:30.1234567Z", DateTime::FromParts(2024, 3, 5, 8, 15, 30, DateTimeKind::Utc, 1234567)},
        {"2024-03-05T08:15:30Z", DateTime::FromParts(2024, 3, 5, 8, 15, 30, DateTimeKind::Utc)},
        {"2024-03-05T15:15:30.5+07:00", DateTime::FromParts(2024, 3, 5, 15, 15, 30, DateTimeKind::Local, 5000000)},
        // Written on a device two hours east of UTC, read on one seven hours east.
        {"2024-03-05T10:00:00+02:00", DateTime::FromParts(2024, 3, 5, 15, 0, 0, DateTimeKind::Local)},
        {"2024-03-05T23:30:00-01:00", DateTime::FromParts(2024, 3, 6, 7, 30, 0, DateTimeKind::Local)},
        {"2024-03-05T08:15:30", DateTime::FromParts(2024, 3, 5, 8, 15, 30, DateTimeKind::Unspecified)},
    };
    for (const auto& c : cases) {
        auto d = ParseDateTime(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->Ticks(), c.expected.Ticks()) << c.text;
        // 08:15:30 with Z and without it differ only in kind, so the ticks alone would not tell
        // them apart.
        EXPECT_EQ(d->Kind(), c.expected.Kind()) << c.text;
    }
    // Each text breaks the format in some way, such as month 13, hour 24, a point without digits,
    // text after the Z or an offset without minutes.
    for (const char* bad : {"", "2024-03-05", "2024-13-05T00:00:00Z", "2024-03-05T08:15:30.Z", "2024-03-05T24:00:00Z",
                            "2024-03-05T08:15:30ZZ", "2024-03-05T08:15:30+7", "yesterday", "2024-03-05 08:15:30Z"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
}
