/*
 * Tests a health bar that several bosses share: MakeBar puts a bar into the world, spawned bosses
 * take damage, and the bar's value is compared with the hit points left to the boss hit last. The
 * bar has to exist before the first spawn, because the spawn is expected to show it. A last test
 * runs a boss with no bar at all.
 */
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/ui/battle/BossHpInfo.h"
#include "tests/boss/BossFixture.h"

using namespace Gameplay::PlayCore;
using namespace BossTest;

namespace {
Ui::Battle::BossHpInfo* MakeBar(BossWorld& w) {
    auto* obj = w.world.CreateObject("BossHpInfo");
    auto* bar = obj->AddComponent<Ui::Battle::BossHpInfo>();
    bar->hp = obj->AddComponent<Engine::Ui::Slider>();
    // Hidden first, so that a bar shown after a spawn was shown by that spawn.
    bar->InActive();
    return bar;
}
}  // namespace

TEST(BossHealthBar, BossesShareTheBarAndEachHitShowsItsOwnRatio) {
    BossWorld w;
    auto* bar = MakeBar(w);
    auto* a = w.Spawn<RangeBoss>("Guard");  // 1000
    EXPECT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->value(), 1);
    a->EarnDamage(250);
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    auto* b = w.Spawn<RangeBoss>("Gunner");  // 100
    b->EarnDamage(90);
    EXPECT_FLOAT_EQ(bar->value(), 0.1f);
    // 750 of 1000 was left, so this hit leaves 500 and the bar moves from b's 0.1 to 0.5.
    a->EarnDamage(250);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);

    // The first to die leaves the bar to the other one.
    b->EarnDamage(100);
    w.Run(1.0);
    ASSERT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(bar->isShown());
    a->EarnDamage(100);
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    a->EarnDamage(1000);
    w.Run(1.0);
    EXPECT_FALSE(bar->isShown());
}

TEST(BossHealthBar, BossesWorkWithoutAHud) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Gunner");
    boss->EarnDamage(500);
    w.Run(1.0);
    EXPECT_EQ(w.reports.size(), 2u);
}
