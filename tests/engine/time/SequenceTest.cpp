#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace Engine;

namespace {
class Runner : public ComponentT<Runner> {
public:
    std::vector<std::string> log;
    Sequence Waits() {
        log.push_back("start");
        co_await Seconds(0.5);
        log.push_back("game");
        co_await RealSeconds(0.5);
        log.push_back("real");
        co_await Nested();
        log.push_back("after-nested");
    }
    Sequence Nested() {
        co_await NextFrame();
        log.push_back("nested");
    }
    Sequence StopsItself() {
        log.push_back("a");
        co_await NextFrame();
        StopAllSequences();
        log.push_back("b");  // still runs to the next wait, then ends
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence Deactivates() {
        co_await NextFrame();
        gameObject()->SetActive(false);
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence Forever() {
        while (true) {
            co_await Seconds(0.1);
            log.push_back("tick");
        }
    }
};
void StepFor(World& w, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) w.Step(1.0 / 60);
}
}  // namespace

TEST(Sequences, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    r->StartSequence(r->Waits());
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
    world.time().timeScale = 0;
    StepFor(world, 2);
    EXPECT_EQ(r->log.size(), 1u);  // game time stands still
    world.time().timeScale = 1;
    StepFor(world, 0.52);
    ASSERT_EQ(r->log.size(), 2u);
    world.time().timeScale = 0;  // real-time wait goes on
    StepFor(world, 0.45);
    EXPECT_EQ(r->log.back(), "game");
    StepFor(world, 0.1);
    // The nested sequence waits one frame; its parent goes on in the frame it ends.
    EXPECT_EQ(r->log, (std::vector<std::string>{"start", "game", "real", "nested", "after-nested"}));
}

TEST(Sequences, EndWhenObjectDeactivatesOrIsDestroyed) {
    World world;
    auto* g = world.CreateObject("g");
    auto* r = g->AddComponent<Runner>();
    r->StartSequence(r->Deactivates());
    StepFor(world, 0.2);
    EXPECT_TRUE(r->log.empty());
    g->SetActive(true);
    StepFor(world, 0.2);
    EXPECT_TRUE(r->log.empty());

    auto* g2 = world.CreateObject("g2");
    auto* r2 = g2->AddComponent<Runner>();
    auto id = r2->StartSequence(r2->Forever());
    StepFor(world, 0.25);
    EXPECT_TRUE(r2->IsSequenceRunning(id));
    world.Destroy(g2);
    StepFor(world, 0.5);  // ASan would catch a resumed freed frame
    EXPECT_EQ(world.ObjectCount(), 1u);
    // Inactive objects run nothing.
    g->SetActive(false);
    EXPECT_EQ(r->StartSequence(r->Forever()), 0u);
}

TEST(Sequences, StopFromInsideAndStopOne) {
    World world;
    auto* r = world.CreateObject("r")->AddComponent<Runner>();
    r->StartSequence(r->StopsItself());
    StepFor(world, 0.1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
    r->log.clear();
    auto a = r->StartSequence(r->Forever());
    auto b = r->StartSequence(r->Forever());
    world.Step(0.1);
    EXPECT_EQ(r->log.size(), 2u);
    r->StopSequence(a);
    r->log.clear();
    world.Step(0.1);
    EXPECT_EQ(r->log.size(), 1u);
    EXPECT_FALSE(r->IsSequenceRunning(a));
    EXPECT_TRUE(r->IsSequenceRunning(b));
}

TEST(Time, FixedStepsRunFromScaledTime) {
    World world;
    int fixed = 0;
    struct F : ComponentT<F> {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    world.CreateObject("f")->AddComponent<F>()->n = &fixed;
    world.Step(0);  // Start
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(fixed, 50);  // one second of 0.02 s steps
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(fixed, 50);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-6);
}

namespace {
// Starts a two-step sequence on each of `others` from inside its own sequence.
class Starter : public ComponentT<Starter> {
public:
    std::vector<Runner*> others;
    Sequence StartOthers() {
        co_await NextFrame();
        for (Runner* r : others) r->StartSequence(r->StopsItself());
    }
};
}  // namespace

TEST(Sequences, AFirstSequenceStartedDuringThePassRunsInItWhenItsOwnerComesLater) {
    // Sequences tick in the order the components were made: of two runners that get
    // their first sequence from the starter's tick, only the one made after it ticks
    // in that same pass.
    World world;
    auto* before = world.CreateObject("before")->AddComponent<Runner>();
    auto* starter = world.CreateObject("starter")->AddComponent<Starter>();
    auto* after = world.CreateObject("after")->AddComponent<Runner>();
    starter->others = {before, after};
    starter->StartSequence(starter->StartOthers());
    world.Step(1.0 / 60);
    EXPECT_EQ(before->log, std::vector<std::string>{"a"});
    EXPECT_EQ(after->log, (std::vector<std::string>{"a", "b"}));
    world.Step(1.0 / 60);
    EXPECT_EQ(before->log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(after->IsSequenceRunning(1));
}
