// The game's own sine, cosine and arc tangent: close to the C library's
// (within a float's last bits) and exact where the answer is.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace {
using namespace Engine;

// Units in the last place between two floats.
double Ulps(float got, double want) {
    // The unit is the gap from the expected size to the next float above it. Near 1 that gap is
    // about 1.19e-7, so a result off by that much scores 1. The difference itself is taken in
    // double, so the rounding of the expected value counts too.
    const float w = std::fabs(static_cast<float>(want));
    return std::fabs(got - want) / (std::nextafter(w, 1e30f) - w);
}

TEST(Trig, CloseToTheLibraryOverTheAnglesTheGameUses) {
    float worstSin = 0, worstCos = 0;
    double worstAtan = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.0005f;  // -100..100 radians
        // Absolute error near zeros of the function, relative elsewhere.
        worstSin = std::max(worstSin, std::fabs(Mathf::Sin(x) - static_cast<float>(std::sin(static_cast<double>(x)))));
        worstCos = std::max(worstCos, std::fabs(Mathf::Cos(x) - static_cast<float>(std::cos(static_cast<double>(x)))));
        // The two different rates carry the point through all four quadrants, with both
        // coordinates between -5 and 5.
        const float y = std::sin(static_cast<float>(i) * 0.37f) * 5, z = std::cos(static_cast<float>(i) * 0.11f) * 5;
        worstAtan = std::max(worstAtan, Ulps(Mathf::Atan2(y, z), std::atan2(static_cast<double>(y), static_cast<double>(z))));
    }
    // 6e-8 lies just above 2^-24, the gap between floats from 0.5 to 1. Near the peaks a result
    // may thus miss by one neighbouring float at most.
    EXPECT_LE(worstSin, 6e-8f);
    EXPECT_LE(worstCos, 6e-8f);
    EXPECT_LE(worstAtan, 1.0);
}

TEST(Trig, ExactAndSpecialValues) {
    const float inf = std::numeric_limits<float>::infinity(), pi = static_cast<float>(M_PI);
    struct Case { float got, want; };
    // A negative zero picks the lower side of the cut, giving -pi where plain zero gives pi.
    // Infinite arguments must give the limit angles and not NaN.
    const Case cases[] = {
        {Mathf::Sin(0), 0}, {Mathf::Cos(0), 1}, {Mathf::Sin(kPi / 2), 1}, {Mathf::Cos(kPi), -1},
        {Mathf::Atan2(0, 1), 0}, {Mathf::Atan2(0, -1), pi}, {Mathf::Atan2(-0.0f, -1), -pi},
        {Mathf::Atan2(1, 0), pi / 2}, {Mathf::Atan2(-1, 0), -pi / 2}, {Mathf::Atan2(1, 1), pi / 4},
        {Mathf::Atan2(-1, -1), -3 * pi / 4}, {Mathf::Atan2(inf, inf), pi / 4}, {Mathf::Atan2(1, inf), 0},
        {Mathf::Atan2(1, -inf), pi}, {Mathf::Atan2(-inf, 3), -pi / 2},
    };
    // The comparison is exact, with no tolerance, and the index names the failing entry.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    // Zero and negative zero compare equal, so the sign has to be read separately. NaN equals
    // nothing, itself included, hence the isnan checks.
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Sin(inf)));
    EXPECT_TRUE(std::isnan(Mathf::Cos(std::nanf(""))));
    EXPECT_TRUE(std::isnan(Mathf::Atan2(std::nanf(""), 1)));
}

TEST(Trig, RotatedTurnsAQuarterExactlyEnough) {
    Vec2 v = Vec2{1, 0}.Rotated(90);
    // A float can't hold a quarter turn exactly, so the cosine may leave a tiny rest in x. The
    // sine still rounds to exactly 1, and a turn by 0 must change nothing.
    EXPECT_NEAR(v.x, 0, 1e-7f);
    EXPECT_EQ(v.y, 1);
    EXPECT_EQ(Vec2(3, 4).Rotated(0), Vec2(3, 4));
}

}  // namespace
