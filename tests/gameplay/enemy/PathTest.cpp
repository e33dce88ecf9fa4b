/*
 * Checks the routes ranged creeps fly, both as motion and as geometry. The tests build a path on a
 * field of one-unit cells, give it a range in cells, and then either step a position along it or
 * read its points, centre and radius. Stepping feeds each returned position into the next call,
 * because the path keeps its target or phase but is handed the position by the caller. Random
 * shapes draw on the engine's global generator, so the tests seed it before building them. The
 * last test needs no path and checks the height where a creep's descent ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/gameplay/enemy/RangeEnemy.h"
#include "game/gameplay/enemy/RangePaths.h"

using namespace Gameplay::PlayCore;
using Collection::IdPath;
using Engine::Vec2;

namespace {
// An 18 x 32 unit view centred on the origin: cells of 1, B = -16, C = 0, L = -9, R = 9.
PlayField UnitField() { return PlayField::FromView({0, 0}, 18, 32); }

// SetPath has to run before the path is used, since the range sets its height: range 4 puts the
// horizontal path at -16 + 4 + 1.5 = -10.5.
std::unique_ptr<IRangeCreepMovingBase> Built(IdPath id, float range) {
    auto p = MakeCreepPath(id, UnitField());
    p->SetPath(range);
    return p;
}
}  // namespace

TEST(CreepPath, PositionsAtSampleTimes) {
    struct Case {
        const char* what;
        IdPath id;
        float range;
        Vec2 start;
        float speed, dt;
        int steps;
        Vec2 expected;
    };
    // A quarter turn is the curves' starting phase. At t = 0 it puts the circle at its top, (0,
    // -10.5), and the eight at its own centre, (0, -14.25), which are the start positions in the
    // table.
    const float hp = 1.5707964f;
    auto circle = [&](float t) { return Vec2{std::cos(hp + t), -11.5f + std::sin(hp + t)}; };
    auto eight = [&](float t) {
        float a = hp + t;
        return Vec2{0.5f * std::cos(a), -14.25f + 0.5f * std::sin(a) * std::cos(a)};
    };
    // Arriving and choosing the next target happen in the same step. From x = 0, five steps reach
    // -5 and two more come back to -3, which makes 7; ten steps then cross from -5 to 5, so step
    // 17 is at 3.
    const std::vector<Case> cases = {
        // Horizontal: (-5, -10.5) <-> (5, -10.5), one unit per step.
        {"horizontal, first leg", IdPath::P1, 4, {0, -10.5f}, 2, 0.5f, 3, {-3, -10.5f}},
        {"horizontal, turned at point 0", IdPath::P1, 4, {0, -10.5f}, 2, 0.5f, 7, {-3, -10.5f}},
        {"horizontal, turned at point 1", IdPath::P1, 4, {0, -10.5f}, 2, 0.5f, 17, {3, -10.5f}},
        // Circle of radius 1 round (0, -11.5), one radian per second: the creep keeps up.
        {"circle after 0.5 s", IdPath::P2, 1, {0, -10.5f}, 1, 0.1f, 5, circle(0.5f)},
        {"circle after 3 s", IdPath::P2, 1, {0, -10.5f}, 1, 0.1f, 30, circle(3.0f)},
        {"circle after a full turn", IdPath::P2, 1, {0, -10.5f}, 1, 0.1f, 70, circle(7.0f - 6.2831855f)},
        // Figure eight of radius 0.5 round (0, -14.25).
        {"eight after 1 s", IdPath::P3, 0.25f, {0, -14.25f}, 1, 0.05f, 20, eight(1.0f)},
        {"eight after 4 s", IdPath::P3, 0.25f, {0, -14.25f}, 1, 0.05f, 80, eight(4.0f)},
        // W: (-8,-11) (-4,-15) (0,-11) (4,-15) (8,-11). Starting on point 0, the first step
        // only reaches it; the next two go 2 units towards point 1.
        {"W, down the first stroke", IdPath::P6, 2, {-8, -11}, 1, 1, 3, {-8 + 2 / std::sqrt(2.0f), -11 - 2 / std::sqrt(2.0f)}},
        // A slow creep trails a fast curve: it moves speed x dt, not to the curve point.
        {"circle, trailing", IdPath::P2, 4, {0, -6.5f}, 1, 0.1f, 1,
         Vec2{0, -6.5f} + (Vec2{4 * std::cos(hp + 0.1f), -8.5f + 4 * std::sin(hp + 0.1f)} - Vec2{0, -6.5f}).Normalized() * 0.1f},
    };
    for (const auto& c : cases) {
        auto path = Built(c.id, c.range);
        Vec2 p = c.start;
        // A creep stays on a curve only while the curve point moves no further than speed x dt. On
        // the radius 1 circle the chord per step is just under 0.1 and the creep may move 0.1;
        // with radius 4 the point moves about 0.4, so the creep falls behind.
        for (int i = 0; i < c.steps; ++i) p = path->Step(p, c.speed, c.dt);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.what;
    }
}

TEST(CreepPath, OrderOfTargets) {
    struct Case {
        IdPath id;
        std::vector<int> order;  // targets approached, in turn
    };
    // There are two ways to run through the points: P5 wraps from its last point to 0, while P6
    // and P7 turn round at the ends without repeating the end point. P4 heads for point 1 first.
    const std::vector<Case> cases = {
        {IdPath::P1, {0, 1, 0, 1, 0}},
        {IdPath::P4, {1, 0, 1, 0}},
        {IdPath::P5, {0, 1, 2, 0, 1, 2, 0}},
        {IdPath::P6, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2}},
        {IdPath::P7, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        // Some of these paths draw random points while being built, so the seed must come before
        // Built to make a failure repeatable.
        Engine::Random::Seed(3);
        auto path = Built(c.id, 4);
        auto* points = dynamic_cast<PointPath*>(path.get());
        ASSERT_NE(points, nullptr);
        std::vector<int> seen;
        Vec2 p{100, 100};
        for (size_t i = 0; i < c.order.size(); ++i) {
            // The index is read before the step, so it names the target being approached; reading
            // it afterwards would give the following one.
            seen.push_back(points->currentIndex());
            p = path->Step(p, 1000, 1);  // fast enough to reach every target in one step
        }
        EXPECT_EQ(seen, c.order) << "path " << static_cast<int>(c.id);
    }
}

TEST(CreepPath, RandomGeometryStaysInItsRanges) {
    std::set<int> vertical, triangle, zed;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::Seed(seed);
        auto v = Built(IdPath::P4, 4);
        auto& vp = static_cast<PointPath&>(*v).points();
        // The centre height for range 4, -10.5. The random shapes are measured from it, so an
        // offset of 3 means points at -7.5 and -13.5.
        const float y = 4 - 16 + 1.5f;
        ASSERT_EQ(vp.size(), 2u);
        EXPECT_EQ(vp[0].x, vp[1].x);
        EXPECT_GE(vp[0].x, -9 + 2.0f);
        EXPECT_LE(vp[0].x, 9 - 2.0f);
        vertical.insert(static_cast<int>(std::lround(vp[0].y - y)));
        EXPECT_FLOAT_EQ(vp[0].y - y, y - vp[1].y);

        auto t = Built(IdPath::P5, 4);
        auto& tp = static_cast<PointPath&>(*t).points();
        // One random size shapes the whole triangle: with 5, point 0 is at x = -5, point 2 at x =
        // 5 and point 1 lies 5 below the centre height.
        triangle.insert(static_cast<int>(std::lround(tp[2].x)));
        EXPECT_FLOAT_EQ(tp[0].x, -tp[2].x);
        EXPECT_FLOAT_EQ(tp[1].y, y - tp[2].x);

        auto z = Built(IdPath::P7, 4);
        auto& zp = static_cast<PointPath&>(*z).points();
        zed.insert(static_cast<int>(std::lround(zp[1].x)));
        EXPECT_FLOAT_EQ(zp[0].y, y + zp[1].x);
        EXPECT_FLOAT_EQ(zp[3].y, y - zp[1].x);
    }
    // Comparing whole sets checks both directions: no seed gives a size outside the range, and 200
    // seeds are enough for each size in it to turn up.
    EXPECT_EQ(vertical, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(triangle, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(zed, (std::set<int>{4, 5, 6}));
}

TEST(CreepPath, FixedGeometry) {
    auto w = Built(IdPath::P6, 2);
    EXPECT_EQ(static_cast<PointPath&>(*w).points(),
              (std::vector<Vec2>{{-8, -11}, {-4, -15}, {0, -11}, {4, -15}, {8, -11}}));
    auto c = Built(IdPath::P2, 3);
    // The circle's centre sits two cells higher than the eight's for the same range, 5 against 3
    // here, and the eight's radius is twice its range.
    EXPECT_EQ(static_cast<CurvePath&>(*c).center(), (Vec2{0, 5 - 16 + 1.5f}));
    EXPECT_FLOAT_EQ(static_cast<CurvePath&>(*c).radius(), 3);
    auto e = Built(IdPath::P3, 3);
    EXPECT_EQ(static_cast<CurvePath&>(*e).center(), (Vec2{0, 3 - 16 + 1.5f}));
    EXPECT_FLOAT_EQ(static_cast<CurvePath&>(*e).radius(), 6);
    // P0 stands for no path, so callers must expect a null pointer from it.
    EXPECT_EQ(MakeCreepPath(IdPath::P0, UnitField()), nullptr);
}

TEST(CreepPath, DescentHeightOnATenUnitView) {
    PlayField f = PlayField::FromView({0, 3}, 5.625f, 10);
    // The view is 10 high, so a cell is 10 / 32 = 0.3125. Four cells make 1.25 and the remaining 1
    // is in world units, not cells, which a field of one-unit cells could not show.
    EXPECT_FLOAT_EQ(RangeEnemy::DescentHeight(f, 4), f.bottom + 2.25f);
}
