#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/boss/BossB1.h"
#include "game/gameplay/boss/BossB2.h"
#include "game/gameplay/boss/BossMovingBase.h"
#include "game/gameplay/boss/BossServices.h"
#include "game/gameplay/boss/BossSingleShot.h"
#include "game/gameplay/boss/PathContainer.h"
#include "tests/gameplay/boss/BossFixture.h"

using namespace Gameplay::PlayCore;
using namespace BossTest;

namespace {

struct Start {
    double time;
    std::string name;
};

/// Records what each boss starts on track 0.
std::vector<Start>* Record(BossWorld& w, BossBase* boss) {
    auto* log = new std::vector<Start>();
    boss->animationKey->onStart.Subscribe([log, &w](Engine::TrackEntry& e) {
        if (e.trackIndex == 0) log->push_back({w.world.time().time, e.animationName});
    });
    return log;
}

std::vector<Start> Only(const std::vector<Start>& all, std::initializer_list<std::string> names) {
    std::vector<Start> out;
    for (auto& s : all)
        for (auto& n : names)
            if (s.name == n) out.push_back(s);
    return out;
}

}  // namespace

TEST(BossRoster, B1SwingsRightThenLeftEveryAtkSpeedReplacingUnfinishedSwings) {
    BossWorld w;
    // Swings of 3 s whose shot would come 2.5 s in: each is replaced first.
    auto* boss = w.Spawn<BossB1>("Hands", {}, true, 3.0f);  // atkSpeed 2
    std::unique_ptr<std::vector<Start>> log(Record(w, boss));
    w.Run(6.5);
    auto swings = Only(*log, {"left hand", "right hand"});
    ASSERT_EQ(swings.size(), 3u);
    const char* want[] = {"right hand", "left hand", "right hand"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(swings[i].name, want[i]);
        // Every atkSpeed, give or take a physics step.
        EXPECT_NEAR(swings[i].time - (i ? swings[i - 1].time : 0.0), 2.0, 0.05) << i;
    }
    EXPECT_EQ(Current(boss, 1), "move");
}

TEST(BossRoster, B1ShootsFromTheSwingingHand) {
    BossWorld w;
    auto* boss = w.Spawn<BossB1>("Hands", {0, 2});
    const auto shotsBefore = BossServices::ShotSoundCount();
    w.Run(2.6);  // right swing at 2 s, its shot 0.5 s later
    auto bullets = w.Live<EnemyNormalBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets[0]->damage, 12);
    EXPECT_NEAR(bullets[0]->transform().position().x, 1.0f, 1e-3);  // "buff-r"
    EXPECT_EQ(BossServices::ShotSoundCount(), shotsBefore + 1);
    EXPECT_NEAR(boss->CurrentTime(), 2.0f - 0.1f, 0.05f);  // the shot restarted the timer
    w.Run(2.5);
    bullets = w.Live<EnemyNormalBullet>();
    ASSERT_EQ(bullets.size(), 2u);
    float minX = std::min(bullets[0]->transform().position().x, bullets[1]->transform().position().x);
    EXPECT_NEAR(minX, -1.0f, 1e-3);  // "buff-l"
}

TEST(BossRoster, B2AlternatesRightHandOneAndLeftHandTwo) {
    BossWorld w;
    auto* boss = w.Spawn<BossB2>("Hands");
    std::unique_ptr<std::vector<Start>> log(Record(w, boss));
    w.Run(14);
    auto attacks = Only(*log, {"left hand 1", "left hand 2", "right hand 1", "right hand 2"});
    ASSERT_GE(attacks.size(), 4u);
    for (size_t i = 0; i < attacks.size(); ++i)
        EXPECT_EQ(attacks[i].name, i % 2 == 0 ? "right hand 1" : "left hand 2") << i;
    // Between attacks it moves.
    EXPECT_FALSE(Only(*log, {"move"}).empty());
    // Shots leave from "light" (right) and "light2" (left).
    std::vector<float> xs;
    for (auto* b : w.Live<EnemyNormalBullet>()) xs.push_back(std::round(b->transform().position().x * 10) / 10);
    EXPECT_NE(std::find(xs.begin(), xs.end(), 1.5f), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), -1.5f), xs.end());
}

TEST(BossRoster, B3NextAttackComesAtkSpeedAfterTheShotAndAfterItsAnimation) {
    struct Case {
        float attackLength;
        double second;  // start of the second attack
    } cases[] = {
        {1.0f, 3.0 + 0.5 + 3.0},  // the shot 0.5 s in restarts the 3 s timer
        {4.0f, 3.0 + 2.5 + 3.0},  // the shot 2.5 s in; the animation has ended by then
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackLength);
        BossWorld w;
        auto* boss = w.Spawn<BossB3>("Gunner", {0, 3}, true, c.attackLength);  // atkSpeed 3
        std::unique_ptr<std::vector<Start>> log(Record(w, boss));
        w.Run(c.second + 0.5);
        auto shots = Only(*log, {"shoot"});
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_NEAR(shots[0].time, 3.0, 0.05);
        EXPECT_NEAR(shots[1].time, c.second, 0.1);
        auto bullets = w.Live<EnemyNormalBullet>();
        ASSERT_FALSE(bullets.empty());
        EXPECT_NEAR(bullets[0]->transform().position().x, 0, 1e-3);  // "dia bay" at (0, -1)
    }
}

TEST(BossRoster, B3WaitsForALongAnimationToFinish) {
    // A long move animation holds the attack back after the timer ran out.
    BossWorld w;
    auto* boss = w.Spawn<BossB3>("Gunner", {}, true, 1.0f);
    std::unique_ptr<std::vector<Start>> log(Record(w, boss));
    w.Run(2.9);
    boss->animationKey->SetAnimation(0, "die", false);  // any 0.7 s animation still playing at 3 s
    w.Run(0.3);
    auto shots = Only(*log, {"shoot"});
    EXPECT_TRUE(shots.empty());
    w.Run(0.5);
    shots = Only(*log, {"shoot"});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].time, 2.9 + 0.7, 0.05);
}

TEST(BossRoster, FreezeStopsMovementButNotAttacks) {
    BossWorld w;
    auto* layoutObj = w.world.CreateObject("layout");
    auto* layout = layoutObj->AddComponent<PathContainer>();
    layout->pathId = Collection::PathId::P5;
    layoutObj->CreateChild("a")->transform().SetPosition({-3, 3});
    layoutObj->CreateChild("b")->transform().SetPosition({3, 3});
    layout->CollectPoints();
    auto* boss = w.Spawn<BossB4>("Gunner", {0, 3});
    auto* mover = boss->gameObject()->AddComponent<BossMovingBase>();
    mover->speed = 1;
    mover->Bind(Collection::PathId::P5, layout);
    w.Run(0.5);
    const Engine::Vec2 before = boss->transform().position();
    EXPECT_LT(before.x, 0);
    mover->SlowDetect(4, -1);
    w.Run(3.9);
    EXPECT_EQ(boss->transform().position(), before);
    EXPECT_EQ(w.Live<EnemyNormalBullet>().size(), 1u);  // shot at 3.5 s while frozen
    w.Run(0.3);
    EXPECT_LT(boss->transform().position().x, before.x);
}
