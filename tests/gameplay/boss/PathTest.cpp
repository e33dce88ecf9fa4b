/*
 * Checks the boss movement patterns by where and when they pause, and how slowing, freezing and
 * reactivation act on them. PathFixture lays out markers, binds a mover to them and steps the
 * world frame by frame; a pause is seen as the change from moving to not moving between two
 * frames. Exact positions depend on step size, so the expected values carry tolerances taken from
 * the patterns' pause windows. The last test leaves out Bind and lets the mover find its pattern
 * from its record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "game/gameplay/boss/BossMovingBase.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/boss/PathContainer.h"
#include "tests/gameplay/boss/BossFixture.h"

using namespace Gameplay::PlayCore;
using Engine::Vec2;

namespace {

constexpr double kPathFrame = 0.02;  // one physics step per frame

struct PathFixture {
    Engine::World world;
    Engine::GameObject* layoutObj = nullptr;
    PathContainer* layout = nullptr;
    Engine::GameObject* boss = nullptr;
    BossMovingBase* mover = nullptr;

    // Speed is in units per second for the straight paths and radians per second for P2; freezeMs
    // is the length of a pause in milliseconds.
    PathFixture(PathId id, std::vector<Vec2> markers, Vec2 start, float speed, int freezeMs = 500) {
        layoutObj = world.CreateObject("layout");
        layout = layoutObj->AddComponent<PathContainer>();
        layout->pathId = id;
        layout->timeFreezing = freezeMs;
        for (size_t i = 0; i < markers.size(); ++i)
            layoutObj->CreateChild("m" + std::to_string(i))->transform().SetPosition(markers[i]);
        // The layout gathers its points from its children, so this has to come after the loop and
        // before Bind.
        layout->CollectPoints();
        boss = world.CreateObject("boss");
        boss->transform().SetPosition(start);
        mover = boss->AddComponent<BossMovingBase>();
        mover->speed = speed;
        mover->Bind(id, layout);
    }
    Vec2 Pos() const { return boss->transform().position(); }
    // The pattern is used without a null check, so this is valid only once Bind has made one.
    bool Moving() const { return mover->Pattern()->IsMoving(); }

    /// Runs frames and returns the boss position at the start of each pause.
    std::vector<Vec2> PausesWithin(int frames) {
        std::vector<Vec2> out;
        // Starting from the current state means a pause already under way is not counted as a new
        // one.
        bool was = Moving();
        for (int i = 0; i < frames; ++i) {
            world.Step(kPathFrame);
            // Compared once a frame, so a pause is recorded at the end of the step that began it,
            // up to one step's travel past the exact spot.
            if (was && !Moving()) out.push_back(Pos());
            was = Moving();
        }
        return out;
    }
};

}  // namespace

TEST(BossPath, P1PausesThreeQuartersAlongEachLeg) {
    // 4-unit legs: the pause comes 3 ± 0.1 units from the marker the boss left.
    PathFixture f(PathId::P1, {{0, 0}, {4, 0}}, {4, 0}, 2.0f, 200);
    // The third pause comes after 3 + 4 + 4 = 11 units, or 5.5 s at speed 2, plus two pauses of
    // 0.2 s. The 400 frames give 8 s.
    auto pauses = f.PausesWithin(400);
    ASSERT_GE(pauses.size(), 3u);
    EXPECT_NEAR(pauses[0].x, 1.0f, 0.1f);  // leaving marker 1 towards 0
    EXPECT_NEAR(pauses[1].x, 3.0f, 0.1f);  // leaving marker 0 towards 1
    EXPECT_NEAR(pauses[2].x, 1.0f, 0.1f);
}

TEST(BossPath, P4PausesWhereTheSquaredDistanceIsThreeQuarters) {
    PathFixture f(PathId::P4, {{0, 0}, {4, 0}}, {0, 0}, 1.0f, 200);
    auto pauses = f.PausesWithin(800);
    ASSERT_GE(pauses.size(), 2u);
    // Squared distance 3 ± 0.1 from the marker it came from: about 1.73 units.
    EXPECT_NEAR(pauses[0].x, std::sqrt(3.0f), 0.03f);
    // The window opens at a squared distance of 2.9, about 1.703 units, which is 0.029 short of
    // √3; hence the tolerance of 0.03.
    EXPECT_NEAR(pauses[1].x, 4 - std::sqrt(3.0f), 0.03f);
}

TEST(BossPath, P2PausesAtSevenQuarterPiAndPausesAgainAtOnceWithSmallSteps) {
    // 0.4 rad/s × 0.02 s = 0.008 rad per step: lands in the window again after the pause.
    PathFixture f(PathId::P2, {{0, 0}, {0, 2}}, {0, 2}, 0.4f, 100);
    // The cast is not checked at run time; it relies on P2 being served by Path2.
    auto* p2 = static_cast<Path2*>(f.mover->Pattern());
    int pauseStarts = 0, stepsBetween = -1, sinceLast = 0;
    bool was = true;
    // 1200 steps of 0.008 rad make 9.6 rad, more than a full turn, so the pause angle comes up
    // wherever the circle starts.
    for (int i = 0; i < 1200 && pauseStarts < 2; ++i) {
        f.world.Step(kPathFrame);
        ++sinceLast;
        if (was && !f.Moving()) {
            // Steps would hardly ever hit the angle exactly, so equality shows that the pause sets
            // it. The next step then starts from the middle of the window and is still inside it.
            EXPECT_FLOAT_EQ(p2->Angle(), Path2::kPauseAngle);
            if (++pauseStarts == 2) stepsBetween = sinceLast;
            sinceLast = 0;
        }
        was = f.Moving();
    }
    ASSERT_EQ(pauseStarts, 2);
    // 100 ms pause = 5 frames, then one step and the second pause.
    EXPECT_LE(stepsBetween, 8);
    // Bigger steps can jump over the window: that turn has no pause.
    PathFixture fast(PathId::P2, {{0, 0}, {0, 2}}, {0, 2}, 2.5f, 100);  // 0.05 rad per step
    // 200 steps of 0.05 rad make 10 rad, so the pause angle is passed at least once and the empty
    // list means it was jumped.
    EXPECT_TRUE(fast.PausesWithin(200).empty());
}

TEST(BossPath, P3FollowsAFigureEightAndPausesAtNineFifthsPi) {
    PathFixture f(PathId::P3, {{0, 0}, {2, 0}}, {0, 0}, 1.0f, 100);
    auto* p3 = static_cast<Path3*>(f.mover->Pattern());
    bool paused = false;
    for (int i = 0; i < 400 && !paused; ++i) {
        f.world.Step(kPathFrame);
        // The loop ends on the first paused frame, so the angle below is read before movement
        // resumes.
        paused = !f.Moving();
    }
    ASSERT_TRUE(paused);
    EXPECT_FLOAT_EQ(p3->Angle(), Path3::kPauseAngle3);
}

TEST(BossPath, P5LoopsAndPausesOnlyAtTheLastMarker) {
    PathFixture f(PathId::P5, {{0, 0}, {2, 0}, {2, 2}}, {0, 0}, 4.0f, 200);
    // The first pause comes after 4 units, at 1 s; a further loop is 2 + 2 + 2.83 units, about 1.7
    // s, so 6 s holds at least two.
    auto pauses = f.PausesWithin(300);
    ASSERT_GE(pauses.size(), 2u);
    // Every pause is checked, so one at either of the other markers would fail here.
    for (auto p : pauses) {
        EXPECT_NEAR(p.x, 2, 0.1f);
        EXPECT_NEAR(p.y, 2, 0.1f);
    }
}

TEST(BossPath, P6PingPongsAndPausesAtEveryMarker) {
    PathFixture f(PathId::P6, {{0, 0}, {1, 0}, {2, 0}}, {0, 0}, 5.0f, 100);
    auto pauses = f.PausesWithin(200);
    std::vector<float> xs;
    for (auto p : pauses) xs.push_back(std::round(p.x));
    // The boss starts on marker 0 and pauses there first. The end markers appear once per visit,
    // since the boss turns round without a second pause.
    std::vector<float> want = {0, 1, 2, 1, 0, 1};
    ASSERT_GE(xs.size(), want.size());
    // Later pauses depend on how many frames were run, so only the first six are compared.
    xs.resize(want.size());
    EXPECT_EQ(xs, want);
}

TEST(BossPath, P7PausesTurningTowardsTheLastAndTheFirstMarker) {
    PathFixture f(PathId::P7, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 0}, 5.0f, 100);
    // P7 is served by Path6 or a class derived from it. CurrentIndex is read as the marker the
    // boss heads for, not the one it has just reached.
    auto* p7 = static_cast<Path6*>(f.mover->Pattern());
    std::vector<int> targetsAtPause;
    bool was = true;
    for (int i = 0; i < 300; ++i) {
        f.world.Step(kPathFrame);
        if (was && !f.Moving()) targetsAtPause.push_back(p7->CurrentIndex());
        was = f.Moving();
    }
    // Two cycles: towards 3 (just after 2), towards 0 (just after 1), ...
    ASSERT_GE(targetsAtPause.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(targetsAtPause[i], i % 2 == 0 ? 3 : 0) << i;
}

TEST(BossPath, SlowTruncatesToWholeSecondsAndFreezeOutlastsAPause) {
    PathFixture f(PathId::P5, {{0, 0}, {100, 0}}, {0, 0}, 1.0f);
    f.mover->SlowDetect(1.5f, -0.5f);  // waits 1 s, not 1.5
    for (int i = 0; i < 50; ++i) f.world.Step(kPathFrame);
    // A rating of -0.5 halves the speed, so one second covers 0.5 units.
    EXPECT_NEAR(f.Pos().x, 0.5f, 0.03f);
    for (int i = 0; i < 50; ++i) f.world.Step(kPathFrame);
    // 0.5 + 1.0 = 1.5. Had the slow lasted its full 1.5 s, the boss would be at 0.5 + 0.25 + 0.5 =
    // 1.25.
    EXPECT_NEAR(f.Pos().x, 1.5f, 0.05f);  // full speed again after one second
    EXPECT_FLOAT_EQ(f.mover->speed, 1.0f);

    // A 4 s freeze started during a 1 s pause: the pause ends, the boss stays put.
    PathFixture g(PathId::P6, {{0, 0}, {5, 0}}, {0, 0}, 1.0f, 1000);
    g.world.Step(kPathFrame);  // reaches marker 0: pause
    ASSERT_FALSE(g.Moving());
    g.mover->SlowDetect(4, -1);
    for (int i = 0; i < 100; ++i) g.world.Step(kPathFrame);
    // Moving reflects only the pattern's pause, which ended after 1 s; the freeze works through
    // the speed, so it can be true while the boss stands still.
    EXPECT_TRUE(g.Moving());
    for (int i = 0; i < 90; ++i) g.world.Step(kPathFrame);
    // About 3.8 s into the freeze the boss has not left marker 0.
    EXPECT_FLOAT_EQ(g.Pos().x, 0.0f);
    // 70 more frames reach 5.2 s, some 1.2 s after the freeze ended.
    for (int i = 0; i < 20 + 50; ++i) g.world.Step(kPathFrame);
    EXPECT_GT(g.Pos().x, 0.4f);
}

TEST(BossPath, ReactivatedBossIsNotStuckInACutPause) {
    PathFixture f(PathId::P6, {{0, 0}, {5, 0}}, {0, 0}, 1.0f, 1000);
    f.world.Step(kPathFrame);
    ASSERT_FALSE(f.Moving());
    f.mover->SlowDetect(4, -1);
    f.boss->SetActive(false);  // back to the pool mid-pause and mid-freeze
    f.boss->SetActive(true);
    // No frame runs after reactivation, so clearing the pause and restoring the speed must happen
    // on deactivation or activation itself.
    EXPECT_TRUE(f.Moving());
    EXPECT_FLOAT_EQ(f.mover->speed, 1.0f);
}

TEST(BossPath, MissingLayoutLeavesTheBossStill) {
    Engine::World world;
    auto* boss = world.CreateObject("boss");
    auto* mover = boss->AddComponent<BossMovingBase>();
    mover->Bind(PathId::P5, nullptr);
    for (int i = 0; i < 10; ++i) world.Step(kPathFrame);
    EXPECT_EQ(boss->transform().position(), Vec2{});
}

TEST(BossPath, StartPicksThePatternOfTheRecordAndItsLayout) {
    // Only a P0 boss falls, its gravity scaled by its attack interval.
    struct Case {
        const char* id;
        PathId path;
        float gravity;
    } cases[] = {{"Faller", PathId::P0, 2.5f}, {"Gunner", PathId::P5, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BossTest::BossWorld w;
        // The layouts have to stand in the world before the first step, when the mover looks for
        // its own.
        auto* layouts = Gameplay::PlayCore::BuildBossPathLayouts(w.world, nullptr);
        ASSERT_NE(layouts, nullptr);
        auto* boss = w.world.CreateObject(c.id);
        auto* rb = boss->AddComponent<Engine::Rigidbody2D>();
        auto* mover = boss->AddComponent<BossMovingBase>();
        // Only the record's id is given; path and gravity must follow from it.
        mover->bossId = c.id;
        w.world.Step(kPathFrame);
        // A boss on a path gets no gravity, which would pull it off its markers.
        EXPECT_FLOAT_EQ(rb->gravityScale(), c.gravity);
        if (c.path == PathId::P0) {
            EXPECT_EQ(mover->Layout(), nullptr);
        } else {
            ASSERT_NE(mover->Layout(), nullptr);
            EXPECT_EQ(mover->Layout()->pathId, c.path);
            EXPECT_EQ(mover->Layout()->points.size(), 4u);
        }
    }
}
