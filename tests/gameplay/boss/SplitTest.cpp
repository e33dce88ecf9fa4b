/*
 * Bosses are damaged directly and the world is then stepped, to check that a "Splitter" divides at
 * half health, how its stats and scale shrink with each generation, and what a copy's death
 * reports. Each test owns its own BossWorld, which spawns the boss, runs time and collects
 * reports. Damage comes first and a short run follows, because the copies are counted after the
 * skill has had 0.3 s to play.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Log.h"
#include "game/gameplay/boss/BossBase.h"
#include "tests/gameplay/boss/BossFixture.h"

using namespace Gameplay::PlayCore;
using namespace BossTest;

namespace {
// Takes every live boss and removes the given one, so what is left is the copies of all
// generations, in whatever order the world lists them.
std::vector<BossBase*> Copies(BossWorld& w, BossBase* except) {
    auto all = w.Live<BossBase>();
    all.erase(std::remove(all.begin(), all.end(), except), all.end());
    return all;
}
}  // namespace

TEST(BossSplit, SplitsOnceAtHalfHealthIntoTwoSmallerCopies) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Splitter", {0, 2});  // 400 health
    w.Run(3.0);
    EXPECT_NE(Current(boss), "skill");  // never cast by the timer
    boss->EarnDamage(150);
    w.Run(0.5);
    EXPECT_TRUE(Copies(w, boss).empty());
    // The first hit left 250 of 400, above the threshold of 200. This one leaves 190 and starts
    // the skill within the call, before another step.
    boss->EarnDamage(60);  // 190 <= 200
    EXPECT_EQ(Current(boss), "skill");
    w.Run(0.3);
    auto copies = Copies(w, boss);
    ASSERT_EQ(copies.size(), 2u);
    // Sorting by x makes index 0 the left copy at -1 and index 1 the right one at 1, whatever
    // order they were created in.
    std::sort(copies.begin(), copies.end(),
              [](BossBase* a, BossBase* b) { return a->transform().position().x < b->transform().position().x; });
    for (size_t i = 0; i < 2; ++i) {
        auto* c = copies[i];
        EXPECT_EQ(c->TimeSplit(), 1);
        EXPECT_FLOAT_EQ(c->CurrentHp(), 200);
        EXPECT_FLOAT_EQ(c->StatsConfig.baseHp, 200);
        EXPECT_EQ(c->StatsConfig.exp, 0);
        EXPECT_EQ(c->StatsConfig.pathId, Collection::PathId::P0);
        EXPECT_TRUE(c->StatsConfig.skillDetail.empty());
        EXPECT_FLOAT_EQ(c->StatsConfig.baseAtk, 20);
        EXPECT_NEAR(c->transform().position().x, i == 0 ? -1 : 1, 1e-4);
        EXPECT_NEAR(c->transform().localScale().x, 1 / 1.5f, 1e-4);
        EXPECT_TRUE(c->gameObject()->activeSelf());
    }
    // The boss itself is unchanged and does not split again.
    EXPECT_FLOAT_EQ(boss->CurrentHp(), 190);
    boss->EarnDamage(100);
    w.Run(0.6);
    EXPECT_EQ(Copies(w, boss).size(), 2u);

    // A first-generation copy splits into quarter-health copies of generation 2...
    auto* first = copies[0];
    // 200 - 100 leaves exactly half, so reaching the threshold is enough to split.
    first->EarnDamage(100);
    w.Run(0.3);
    std::vector<BossBase*> second;
    for (auto* b : w.Live<BossBase>())
        if (b->TimeSplit() == 2) second.push_back(b);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FLOAT_EQ(second[0]->CurrentHp(), 100);
    EXPECT_NEAR(second[0]->transform().localScale().x, 1 / 2.25f, 1e-4);

    // ...which never split.
    second[0]->EarnDamage(60);
    EXPECT_NE(Current(second[0]), "skill");
    // Running the skill by hand skips the health trigger. Stats are still worked out, half of 100
    // being 50, but nothing is spawned: one boss, two copies and two second-generation copies make
    // five.
    Skill4 direct;
    direct.Executed(*second[0]);
    w.Run(0.3);
    EXPECT_EQ(w.Live<BossBase>().size(), 5u);
    ASSERT_TRUE(direct.Stats().has_value());
    EXPECT_FLOAT_EQ(direct.Stats()->baseHp, 50);
}

TEST(BossSplit, CopiesReportNoExperience) {
    BossWorld w;
    auto* boss = w.Spawn<RangeBoss>("Splitter");
    boss->EarnDamage(250);
    w.Run(0.3);
    auto copies = Copies(w, boss);
    ASSERT_EQ(copies.size(), 2u);
    // The id is kept because the copy is destroyed below, after which its pointer must not be
    // used.
    const uint64_t copyId = copies[0]->gameObject()->Id();
    const int errors = Engine::Log::Count(Engine::LogLevel::Error);
    copies[0]->EarnDamage(1000);
    w.Run(0.8);
    EXPECT_EQ(w.reports, (std::vector<std::string>{"kill:0", "win:0"}));
    // It came from no pool: it goes away rather than into a pool of its own (an error).
    EXPECT_FALSE(w.world.IsAlive(copyId));
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), errors);
    boss->EarnDamage(1000);
    w.Run(0.8);
    EXPECT_EQ(w.reports.back(), "win:9");
}
