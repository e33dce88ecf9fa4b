/*
 * Steps a World by hand and compares tweened values with figures worked out from the easing curve
 * and the elapsed time. Most of the tests use linear easing, so a value can be read straight off
 * the share of the duration that has passed. Counters raised in callbacks show how often a tween
 * started, looped, completed or was killed. Tests that stop game time set the scale back to 1
 * before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace {
// Rounds to the nearest step count, because a float quotient such as 0.75 / 0.05 can land just
// below 15 and a plain cast would lose a step. A length that is no multiple of dt is rounded too,
// so the time played then differs from the time asked for.
void Play(World& w, float seconds, float dt = 0.05f) {
    int n = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < n; ++i) w.Step(dt);
}
}  // namespace

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, SamplePoints) {
    // The InOut curves are sampled around their middle: InOutExpo at 0.25 is half of InExpo at
    // 0.5, 0.03125 / 2 = 0.015625, and at 0.75 it is the mirror image, 1 - 0.015625 = 0.984375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots past 1 on the way
        {Ease::OutQuad, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
        // The ends are compared exactly, since a finished tween has to land on its target and
        // later tests check that without a tolerance.
        EXPECT_EQ(Evaluate(c.ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1), 1.0f);
    }
}

TEST(Tween, ScaleRunsOnGameTimeAndCompletesOnce) {
    World w;
    GameObject* g = w.CreateObject("popup");
    int completes = 0, starts = 0;
    auto t = Tweens::Scale(g->transform(), 2.0f, 1.0f)
                 ->SetEase(Ease::Linear)
                 ->OnStart([&] { ++starts; })
                 ->OnComplete([&] { ++completes; });
    Play(w, 0.5f);
    EXPECT_NEAR(g->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(starts, 1);
    Time::SetTimeScale(0);  // scaled tweens stand still
    Play(w, 1);
    EXPECT_NEAR(g->transform().localScale().x, 1.5f, 1e-4f);
    Time::SetTimeScale(1);
    // Only half a second of the tween is left, so the other half of this play shows that
    // completion does not fire again.
    Play(w, 1);
    EXPECT_EQ(g->transform().localScale(), (Vec2{2, 2}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t->IsActive());  // finished tweens leave the update
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, DelayHoldsTheStartAndTheStartValue) {
    World w;
    GameObject* g = w.CreateObject("g");
    bool started = false;
    Tweens::MoveLocal(g->transform(), {10, 0}, 1)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnStart([&] {
        started = true;
    });
    Play(w, 0.4f);
    EXPECT_FALSE(started);
    g->transform().SetLocalPosition({2, 0});  // moved during the delay: the tween starts from here
    Play(w, 0.2f);
    EXPECT_TRUE(started);
    // 0.6 s have passed, 0.1 s of them after the delay. The target is a position, not an offset,
    // so the way to go is 10 - 2 = 8 and the value is 2.8.
    EXPECT_NEAR(g->transform().localPosition().x, 2 + 8 * 0.1f, 1e-3f);
}

TEST(Tween, YoyoAndRestartLoops) {
    World w;
    GameObject* g = w.CreateObject("g");
    int steps = 0, completes = 0;
    Tweens::MoveLocal(g->transform(), {1, 0}, 1)
        ->SetEase(Ease::Linear)
        ->SetLoops(3, LoopType::Yoyo)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { ++completes; });
    GameObject* h = w.CreateObject("h");
    Tweens::MoveLocal(h->transform(), {1, 0}, 1)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Restart);

    Play(w, 1.5f);
    EXPECT_NEAR(g->transform().localPosition().x, 0.5f, 1e-4f);  // on the way back
    EXPECT_NEAR(h->transform().localPosition().x, 0.5f, 1e-4f);  // second run from the start
    // Now at 2.25 s, a quarter into the third run. Yoyo goes forward again there, so both objects
    // stand at 0.25, and two run ends have been counted.
    Play(w, 0.75f);
    EXPECT_NEAR(g->transform().localPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(h->transform().localPosition().x, 0.25f, 1e-4f);
    EXPECT_EQ(steps, 2);
    // Reaches 3.25 s, past the end of the third run. That last run counts as a step as well as
    // completing the tween.
    Play(w, 1.0f);
    EXPECT_EQ(g->transform().localPosition().x, 1.0f);  // an odd count ends forward
    EXPECT_EQ(h->transform().localPosition().x, 1.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST(Tween, UnscaledYoyoKeepsMovingWhileTimeScaleIsZero) {
    World w;
    GameObject* g = w.CreateObject("hint");
    Time::SetTimeScale(0);
    Vec2 anchored{0, 0};  // a UI anchored position through a generic getter/setter
    auto t = Tweens::To([&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2{0, 100}, 1.5f, g)
                 ->SetEase(Ease::InOutSine)
                 ->SetLoops(-1, LoopType::Yoyo)
                 ->SetUpdate(true);
    // A control without SetUpdate(true): it must stay at 0 for as long as the time scale is zero.
    float scaledValue = 0;
    Tweens::To([&] { return scaledValue; }, [&](const float& v) { scaledValue = v; }, 1.0f, 1.0f);
    Play(w, 0.75f);
    EXPECT_NEAR(anchored.y, 50, 0.01f);
    Play(w, 0.75f);
    EXPECT_NEAR(anchored.y, 100, 0.01f);
    Play(w, 1.5f);
    EXPECT_NEAR(anchored.y, 0, 0.01f);
    // One trip there and back takes 3 s, so 30 s are ten whole trips and the remaining 0.75 s lead
    // to the middle of the way up, 50 again.
    Play(w, 30.75f);  // forever, there and back
    EXPECT_NEAR(anchored.y, 50, 0.05f);
    EXPECT_EQ(scaledValue, 0);
    EXPECT_TRUE(t->IsPlaying());
    Time::SetTimeScale(1);

    // Deactivation of the hint: rewound to the start and discarded.
    t->Rewind();
    // Rewind has to come first, because Kill leaves the value wherever it stands.
    t->Kill();
    EXPECT_EQ(anchored, (Vec2{0, 0}));
    Play(w, 1);
    EXPECT_EQ(anchored, (Vec2{0, 0}));
}

TEST(Tween, KillRewindAndComplete) {
    World w;
    GameObject* g = w.CreateObject("g");
    auto* r = g->AddComponent<SpriteRenderer>();
    r->color.a = 0.2f;
    int completes = 0, kills = 0;
    auto t = Tweens::Fade(*r, 1.0f, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; })->OnKill([&] {
        ++kills;
    });
    Play(w, 0.5f);
    EXPECT_NEAR(r->color.a, 0.6f, 1e-4f);
    t->Rewind();
    EXPECT_NEAR(r->color.a, 0.2f, 1e-6f);
    Play(w, 0.5f);
    EXPECT_NEAR(r->color.a, 0.2f, 1e-6f);  // rewound tweens wait
    // Runs from the start value again: 0.2 + 0.8 * 0.25 = 0.4.
    t->Play();
    Play(w, 0.25f);
    EXPECT_NEAR(r->color.a, 0.4f, 1e-4f);
    t->Complete();
    EXPECT_EQ(r->color.a, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);  // completion kills (auto kill)

    // Kill without completing: the value stays where it was, no completion.
    r->color.a = 0;
    auto u = Tweens::Fade(*r, 1.0f, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; });
    Play(w, 0.5f);
    u->Kill();
    Play(w, 1);
    EXPECT_NEAR(r->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(completes, 1);
    // Restart brings a finished or killed tween back.
    u->Restart();
    Play(w, 0.25f);
    EXPECT_NEAR(r->color.a, 0.25f, 1e-4f);
}

TEST(Tween, TweensDieWithTheirObject) {
    World w;
    GameObject* g = w.CreateObject("g");
    auto* r = g->AddComponent<SpriteRenderer>();
    bool completed = false;
    auto a = Tweens::Scale(g->transform(), 3.0f, 1)->OnComplete([&] { completed = true; });
    // Endless and on unscaled time, so this one can leave the update only because its object is
    // gone.
    auto b = Tweens::Fade(*r, 0.0f, 1)->SetLoops(-1, LoopType::Yoyo)->SetUpdate(true);
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::Move(g->transform(), {5, 5}, 1))->SetLink(g);
    Play(w, 0.2f);
    w.Destroy(g);
    // Runs well past the one second at which the first tween would have completed.
    Play(w, 2);  // the setters would touch freed memory if called
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    a->Rewind();  // safe on a dead target
    a->Complete();
    EXPECT_FALSE(completed);
}

TEST(Tween, SequenceAppendJoinIntervalCallbackAndRewind) {
    World w;
    GameObject* board = w.CreateObject("board");
    board->transform().SetLocalScale({0, 0});
    float alpha = 0;
    int called = 0, completes = 0;
    auto seq = Tweens::NewSequence();
    // Timeline: pause 0 to 0.5, first scale 0.5 to 1.0, the joined fade 0.5 to 0.9, callback at
    // 1.0, second scale 1.0 to 1.5. The inserted delay covers 0.1 to 0.2 and does not move the
    // end, so the length is 1.5 s.
    seq->AppendInterval(0.5f)
        ->Append(Tweens::Scale(board->transform(), 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->Join(Tweens::To([&] { return alpha; }, [&](const float& a) { alpha = a; }, 1.0f, 0.4f)->SetEase(Ease::Linear))
        ->AppendCallback([&] { ++called; })
        ->Append(Tweens::Scale(board->transform(), 1.2f, 0.5f)->SetEase(Ease::Linear))
        ->Insert(0.1f, Tweens::Delay(0.1f))
        ->SetUpdate(true);
    seq->OnComplete([&] { ++completes; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // children run inside the sequence
    EXPECT_NEAR(seq->Duration(), 1.5f, 1e-6f);

    Time::SetTimeScale(0);  // an unscaled sequence plays while paused
    // At 0.75 s the scale is half done, and the fade is at 0.25 / 0.4 = 0.625.
    Play(w, 0.75f);
    EXPECT_NEAR(board->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(alpha, 0.625f, 1e-4f);
    EXPECT_EQ(called, 0);
    Play(w, 0.3f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(called, 1);
    // At 1.3 s the second scale is 0.6 through: 1 + 0.2 * 0.6 = 1.12. It takes its start value
    // when its turn comes; the scale at the time of building was 0.
    Play(w, 0.25f);
    EXPECT_NEAR(board->transform().localScale().x, 1.12f, 1e-3f);
    Play(w, 0.5f);
    EXPECT_EQ(board->transform().localScale().x, 1.2f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(called, 1);

    // Rewind restores every start value, in reverse order.
    seq->Rewind();
    EXPECT_EQ(board->transform().localScale().x, 0.0f);
    EXPECT_EQ(alpha, 0.0f);
    seq->Restart();
    Play(w, 1.6f);
    EXPECT_EQ(board->transform().localScale().x, 1.2f);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(completes, 2);
    Time::SetTimeScale(1);
}

TEST(Tween, KillAllAndKillByObject) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b");
    Tweens::Scale(a->transform(), 2.0f, 1);
    Tweens::Move(a->transform(), {1, 1}, 1);
    Tweens::Scale(b->transform(), 2.0f, 1);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    int completes = 0;
    Tweens::Scale(b->transform(), 3.0f, 1)->OnComplete([&] { ++completes; });
    // No step has run, so both tweens of b jump to their ends without having played. Both write
    // the same scale, and the later one's 3 is what remains.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b->transform().localScale().x, 3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, RestartFromItsOwnCompletionKeepsItRunning) {
    World w;
    float x = 0;
    int plays = 0, completes = 0;
    TweenPtr t = Tweens::To([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 0.5f)->SetEase(Ease::Linear);
    t->OnPlay([&] { ++plays; })->OnComplete([&] {
        ++completes;
        // The restart happens inside the completion, so the automatic kill that normally follows
        // must not take the tween away.
        t->Restart(true, 0.25f);  // again after a pause, without end
    });
    Play(w, 0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsActive());
    Play(w, 0.25f);  // the pause: held at the start
    EXPECT_EQ(x, 0.0f);
    Play(w, 0.25f);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Play(w, 0.25f);
    EXPECT_EQ(completes, 2);
    // The first play and one for each restart; the third is counted although its pause has yet to
    // run.
    EXPECT_EQ(plays, 3);
    // The tween would restart forever, so it is ended while the locals its lambdas refer to are
    // still alive.
    t->OnComplete({});
    t->Kill();
}
