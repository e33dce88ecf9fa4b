#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/ui/battle/BossHpInfo.h"
#include "tests/gameplay/boss/BossFixture.h"

using namespace Gameplay::PlayCore;
using namespace BossTest;

namespace {
Ui::Battle::BossHpInfo* MakeBar(BossWorld& w) {
    auto* obj = w.world.CreateObject("BossHpInfo");
    auto* bar = obj->AddComponent<Ui::Battle::BossHpInfo>();
    bar->hp = obj->AddComponent<Engine::Ui::Slider>();
    bar->InActive();
    return bar;
}
}  // namespace

// Bosses on the field at once share one bar: the fight's health left over its
// full health, those that fell in the fight included.
TEST(BossHealthBar, BossesShareTheBarAsOneFight) {
    BossWorld w;
    auto* bar = MakeBar(w);
    auto* a = w.Spawn<RangeBoss>("Guard");  // 1000
    EXPECT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->value(), 1);
    a->EarnDamage(250);
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    auto* b = w.Spawn<RangeBoss>("Gunner");  // 100 joins: not a refill
    EXPECT_FLOAT_EQ(bar->value(), 850.0f / 1100);
    b->EarnDamage(90);
    EXPECT_FLOAT_EQ(bar->value(), 760.0f / 1100);

    // The first to die stays in the fight's total.
    b->EarnDamage(100);
    EXPECT_FLOAT_EQ(bar->value(), 750.0f / 1100);
    w.Run(1.0);
    ASSERT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(bar->isShown());
    EXPECT_FLOAT_EQ(bar->value(), 750.0f / 1100);
    a->EarnDamage(1000);
    w.Run(1.0);
    EXPECT_FALSE(bar->isShown());

    // The next boss starts a fight of its own.
    auto* c = w.Spawn<RangeBoss>("Gunner");
    EXPECT_TRUE(bar->isShown());
    c->EarnDamage(50);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST(BossHealthBar, BossesWorkWithoutAHud) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Gunner");
    boss->EarnDamage(500);
    w.Run(1.0);
    EXPECT_EQ(w.reports.size(), 2u);
}
