/*
 * Runs small scenes through the 2D physics and checks what game objects see of it: contact
 * callbacks, transforms, body counts and query results. A scene is a World of its own, filled by
 * Ground and Ball or by hand, advanced by Frames and judged by the text that Recorder components
 * logged. Breaker components change the world from inside a callback. The parameterised suites
 * cover bodies fast enough to skip over a collider, and the steps in which continuous collision is
 * switched on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

using namespace Engine;

namespace {

// Records every contact callback as "<kind>:<other tag>".
class Recorder : public ComponentT<Recorder> {
public:
    // In order of arrival. The tag is copied into the text, so an entry stays readable after the
    // other object is destroyed.
    std::vector<std::string> log;
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& l : log) n += l == what;
        return n;
    }
    // Solid contacts log "enter" and "exit", trigger overlaps "tenter" and "texit", so a test can
    // tell which kind was reported.
    void OnCollisionEnter2D(const Collision2D& c) override { log.push_back("enter:" + c.gameObject->tag); }
    void OnCollisionExit2D(const Collision2D& c) override { log.push_back("exit:" + c.gameObject->tag); }
    void OnTriggerEnter2D(Collider2D* c) override { log.push_back("tenter:" + c->gameObject()->tag); }
    void OnTriggerExit2D(Collider2D* c) override { log.push_back("texit:" + c->gameObject()->tag); }
};

// Has no Rigidbody2D, so it stays where it is put. The default box is 0.5 high around y = 0 and
// its top is at 0.25; a ball of radius 0.25 therefore rests with its centre at 0.5.
GameObject* Ground(World& w, Vec2 pos = {0, 0}, Vec2 size = {10, 0.5f}) {
    GameObject* g = w.CreateObject("ground");
    g->tag = "BoardLine";
    g->transform().SetPosition(pos);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
}

// Makes a dynamic body that falls under gravity unless the test sets its gravity scale to 0.
GameObject* Ball(World& w, Vec2 pos, float radius = 0.25f) {
    GameObject* b = w.CreateObject("ball");
    b->tag = "Enemy";
    b->transform().SetPosition(pos);
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return b;
}

// The tests count on one physics step per call of Step: 50 frames are one second, and a speed of
// 300 covers 6 units per frame.
void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(0.02);
}

}  // namespace

TEST(Physics, FallingBallReportsOneEnterPerTouchOnBothSides) {
    World w;
    GameObject* ground = Ground(w);
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* ball = Ball(w, {0, 3});
    ball->GetComponent<CircleCollider2D>()->SetBounciness(0.6f);
    auto* a = ball->AddComponent<Recorder>();
    auto* b = ball->AddComponent<Recorder>();  // every component of the object hears it

    Frames(w, 400);

    // It bounced a few times and came to rest: each touch began once and all but the last ended.
    int enters = a->Count("enter:BoardLine");
    // The exact number of bounces is left open; the checks below are relative to it.
    EXPECT_GE(enters, 3);
    EXPECT_EQ(a->Count("exit:BoardLine"), enters - 1);
    EXPECT_EQ(a->log, b->log);
    EXPECT_EQ(groundRec->Count("enter:Enemy"), enters);
    EXPECT_EQ(a->log.front(), "enter:BoardLine");
    for (size_t i = 0; i < a->log.size(); ++i)  // enter and exit strictly alternate
        EXPECT_EQ(a->log[i], i % 2 == 0 ? "enter:BoardLine" : "exit:BoardLine");
    // Dynamic bodies write their transform: at rest on top of the ground.
    EXPECT_NEAR(ball->transform().position().y, 0.25f + 0.25f, 0.02f);
}

TEST(Physics, SwitchingToTriggerAndBackChangesWhatIsReported) {
    World w;
    GameObject* ground = Ground(w);
    GameObject* ball = Ball(w, {0, 1});
    auto* rec = ball->AddComponent<Recorder>();
    Frames(w, 100);
    ASSERT_EQ(rec->log, (std::vector<std::string>{"enter:BoardLine"}));

    // Solid -> trigger: the solid contact ends at once, a trigger overlap starts on the next step.
    ground->GetComponent<BoxCollider2D>()->SetTrigger(true);
    // Read before any further step, so the exit has to be delivered from within SetTrigger.
    EXPECT_EQ(rec->log.back(), "exit:BoardLine");
    Frames(w, 1);
    EXPECT_EQ(rec->log.back(), "tenter:BoardLine");
    Frames(w, 60);  // falls through, leaving the trigger
    EXPECT_LT(ball->transform().position().y, -1.0f);
    EXPECT_EQ(rec->log.back(), "texit:BoardLine");
    EXPECT_EQ(rec->Count("tenter:BoardLine"), 1);

    // Back to solid: a new fall lands again.
    ground->GetComponent<BoxCollider2D>()->SetTrigger(false);
    // The ball gathered speed while falling. Moving the transform does not stand for stopping it,
    // so the velocity is cleared as well to make this a fresh drop.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    ball->transform().SetPosition({0, 1});
    Frames(w, 100);
    EXPECT_EQ(rec->log.back(), "enter:BoardLine");
    EXPECT_EQ(rec->Count("enter:BoardLine"), 2);
    EXPECT_GT(ball->transform().position().y, 0.4f);
}

TEST(Physics, TriggerOnTheMovingSideAndTriggerFlagBeforeActivation) {
    World w;
    Ground(w);
    GameObject* ball = w.CreateObject("ball");
    // Built while inactive, so the trigger flag is set before the collider goes live. The ground
    // stays solid: one trigger side is enough to turn the contact into an overlap, and the ball
    // falls through.
    ball->SetActive(false);
    ball->tag = "Enemy";
    ball->transform().SetPosition({0, 1});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetTrigger(true);
    auto* rec = ball->AddComponent<Recorder>();
    ball->SetActive(true);
    Frames(w, 100);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"tenter:BoardLine", "texit:BoardLine"}));
}

TEST(Physics, DeactivationRemovesTheBodyAndActivationRestoresIt) {
    World w;
    GameObject* ground = Ground(w);
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* ball = Ball(w, {0, 1});
    auto& ps = PhysicsSystem::Of(w);
    Frames(w, 100);
    // The ground counts as a body although it has no Rigidbody2D.
    ASSERT_EQ(ps.BodyCount(), 2u);
    ASSERT_EQ(groundRec->log, (std::vector<std::string>{"enter:Enemy"}));

    ground->SetActive(false);
    // The body is gone at once, without a step in between.
    EXPECT_EQ(ps.BodyCount(), 1u);
    // The ground itself is inactive and hears nothing; the ball heard the exit.
    EXPECT_EQ(groundRec->log.size(), 1u);
    // A ball at rest may have been put to sleep by the simulation. Losing its support has to wake
    // it, or it would hang at y = 0.5.
    Frames(w, 30);
    EXPECT_LT(ball->transform().position().y, 0.0f);  // nothing to stand on

    ground->SetActive(true);
    EXPECT_EQ(ps.BodyCount(), 2u);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    ball->transform().SetPosition({0, 1});
    Frames(w, 100);
    EXPECT_EQ(groundRec->log.back(), "enter:Enemy");
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);

    // Disabling only the collider works the same way.
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(ps.BodyCount(), 1u);
}

namespace {
// On contact destroys its own object, deactivates or destroys the other.
class Breaker : public ComponentT<Breaker> {
public:
    // DestroyBoth is the default, and the bullet test relies on it by never setting a mode.
    enum Mode { DestroyBoth, DeactivateOther, DestroySelfSpawn } mode = DestroyBoth;
    // Points to a counter owned by the test. Hit() increments it without a null check, so it must
    // be set before the first contact.
    int* hits = nullptr;
    // Needed only in DestroySelfSpawn mode; may stay null otherwise.
    std::vector<Recorder*>* spawned = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override { Hit(c.gameObject); }
    void OnTriggerEnter2D(Collider2D* c) override { Hit(c->gameObject()); }
    // The exit handlers read the name just to touch the other object: it must still be readable
    // when the exit is reported, even if a destroy or deactivation caused that exit.
    void OnCollisionExit2D(const Collision2D& c) override { (void)c.gameObject->name; }
    void OnTriggerExit2D(Collider2D* c) override { (void)c->gameObject()->name; }

private:
    // Shared by the solid and trigger callbacks, so both paths go through the same changes while
    // the physics is still delivering contacts.
    void Hit(GameObject* other) {
        ++*hits;
        World& w = *gameObject()->world();
        switch (mode) {
        case DestroyBoth:
            w.Destroy(other);
            w.Destroy(gameObject());
            break;
        case DeactivateOther: other->SetActive(false); break;
        case DestroySelfSpawn: {
            // transform() is used after this call, so an object destroyed in a callback has to
            // remain readable until the callback returns.
            w.Destroy(gameObject());
            GameObject* b = Ball(w, transform().position() + Vec2{0, 1});  // a body made in a callback
            // The new ball carries a Recorder and no Breaker, so the chain ends with it and its
            // landing is logged.
            spawned->push_back(b->AddComponent<Recorder>());
            break;
        }
        }
    }
};
}  // namespace

TEST(Physics, DestroyingOrDeactivatingInsideCallbacksIsSafe) {
    struct Case {
        Breaker::Mode mode;
        // The first ball takes the ground away in the first two modes, so 1 of 4 hears it. In
        // DestroySelfSpawn the ground stays and all 4 do.
        int hits;  // balls that heard their landing
    };
    // Four balls land on the ground in the same step.
    for (Case c : {Case{Breaker::DestroyBoth, 1}, Case{Breaker::DeactivateOther, 1}, Case{Breaker::DestroySelfSpawn, 4}}) {
        for (bool trigger : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " trigger " << trigger);
            World w;
            GameObject* ground = Ground(w);
            // Kept because the pointer must not be used once the ground is destroyed; the id can
            // still be asked about.
            uint64_t groundId = ground->Id();
            ground->GetComponent<BoxCollider2D>()->SetTrigger(trigger);
            int hits = 0;
            std::vector<Recorder*> spawned;
            for (int i = 0; i < 4; ++i) {
                // The balls start at x = -1.5, -0.5, 0.5 and 1.5. With radius 0.25 they never
                // touch each other, and from equal height they land together.
                GameObject* b = Ball(w, {-1.5f + i * 1.0f, 1});
                auto* br = b->AddComponent<Breaker>();
                br->mode = c.mode;
                br->hits = &hits;
                br->spawned = &spawned;
            }
            Frames(w, 120);
            // Once the ground is gone (destroyed or inactive) nobody else hears it in that step.
            EXPECT_EQ(hits, c.hits);
            if (c.mode == Breaker::DestroySelfSpawn) {
                ASSERT_EQ(spawned.size(), 4u);
                for (auto* r : spawned) EXPECT_EQ(r->Count(trigger ? "tenter:BoardLine" : "enter:BoardLine"), 1);
                // Four spawned balls and the ground; the four original balls are gone.
                EXPECT_EQ(PhysicsSystem::Of(w).BodyCount(), 5u);
            } else if (c.mode == Breaker::DestroyBoth) {
                // Five bodies at the start, less the ground and the one ball that hit it.
                EXPECT_EQ(PhysicsSystem::Of(w).BodyCount(), 3u);
                EXPECT_FALSE(w.IsAlive(groundId));
            } else {
                // The four balls keep their bodies and the ground, which still exists, has lost
                // its own.
                EXPECT_EQ(PhysicsSystem::Of(w).BodyCount(), 4u);
                EXPECT_FALSE(ground->activeSelf());
            }
        }
    }
}

TEST(Physics, ABulletKilledByItsFirstHitReportsNoSecondHitInTheSameStep) {
    World w;
    // Two targets overlapping the bullet's path in the same step.
    std::vector<Recorder*> targets;
    std::vector<uint64_t> ids;
    for (int i = 0; i < 2; ++i) {
        GameObject* t = w.CreateObject("target");
        t->tag = "Enemy";
        // The targets are centred at x = 0 and 0.1 and are 1 wide, with their lower edges at 2 -
        // 0.15 = 1.85. The bullet's top starts at 1.6 + 0.2 = 1.8 and rises 0.1 per step, so the
        // first step brings it to 1.9 and into both at once.
        t->transform().SetPosition({0.1f * i, 2});
        auto* rb = t->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        t->AddComponent<BoxCollider2D>()->SetSize({1, 0.3f});
        t->GetComponent<BoxCollider2D>()->SetTrigger(true);
        targets.push_back(t->AddComponent<Recorder>());
        ids.push_back(t->Id());
    }
    GameObject* bullet = Ball(w, {0, 1.6f}, 0.2f);
    bullet->tag = "Bullet";
    bullet->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    bullet->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
    int hits = 0;
    auto* br = bullet->AddComponent<Breaker>();
    br->hits = &hits;
    uint64_t id = bullet->Id();
    Frames(w, 10);
    EXPECT_FALSE(w.IsAlive(id));
    EXPECT_EQ(hits, 1);
    // Exactly one target was destroyed; the survivor heard nothing from the dead bullet.
    int alive = 0;
    for (size_t i = 0; i < ids.size(); ++i)
        if (w.IsAlive(ids[i])) {
            ++alive;
            // The Recorder dies with its object, so it is read only for a target that is still
            // alive.
            EXPECT_EQ(targets[i]->Count("tenter:Bullet"), 0);
        }
    EXPECT_EQ(alive, 1);
}

struct TunnelCase {
    // Becomes part of the test's name, so it must be unique in the list and free of spaces and
    // punctuation.
    const char* name;
    bool bulletTrigger;
    bool wallDynamic;  // a creep-like body (dynamic, no gravity) instead of a static wall
};

class Tunnel : public testing::TestWithParam<TunnelCase> {};

TEST_P(Tunnel, FastBulletDoesNotPassAThinColliderUnseen) {
    const TunnelCase& c = GetParam();
    World w;
    GameObject* wall = w.CreateObject("wall");
    wall->tag = "Enemy";
    wall->transform().SetPosition({0, 5});
    if (c.wallDynamic) wall->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    wall->AddComponent<BoxCollider2D>()->SetSize({4, 0.05f});
    auto* wallRec = wall->AddComponent<Recorder>();

    GameObject* bullet = w.CreateObject("bullet");
    bullet->tag = "Bullet";
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetBullet(true);
    rb->SetVelocity({0, 300});  // 6 units per step, the wall is 0.05 thick
    // The steps end at y = 0, 6 and 12. Contact needs a distance of at most 0.025 + 0.05 = 0.075
    // from y = 5, so checking only where steps end would never see the wall.
    auto* col = bullet->AddComponent<CircleCollider2D>();
    col->SetRadius(0.05f);
    col->SetTrigger(c.bulletTrigger);
    auto* rec = bullet->AddComponent<Recorder>();

    Frames(w, 5);
    const char* enter = c.bulletTrigger ? "tenter:Enemy" : "enter:Enemy";
    // Exactly one report: the sweep must neither miss the wall nor announce it twice.
    EXPECT_EQ(rec->Count(enter), 1);
    EXPECT_EQ(wallRec->Count(c.bulletTrigger ? "tenter:Bullet" : "enter:Bullet"), 1);
    // Only the static wall is sure to hold the bullet back; a dynamic one can be pushed along, so
    // no position is expected there.
    if (!c.bulletTrigger && !c.wallDynamic) {
        EXPECT_LT(bullet->transform().position().y, 5.0f);  // stopped
    }
    if (c.bulletTrigger) {
        EXPECT_GT(bullet->transform().position().y, 5.0f);  // passed through, but seen
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Tunnel,
                         testing::Values(TunnelCase{"SolidOnStaticWall", false, false},
                                         TunnelCase{"TriggerOnStaticWall", true, false},
                                         TunnelCase{"TriggerOnMovingCreep", true, true},
                                         TunnelCase{"SolidOnMovingCreep", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, TimeScaleZeroFreezesTheSimulation) {
    World w;
    GameObject* ball = Ball(w, {0, 5});
    auto& ps = PhysicsSystem::Of(w);
    Frames(w, 10);
    Vec2 p = ball->transform().position();
    long long steps = ps.StepCount();
    Time::SetTimeScale(0);
    Frames(w, 50);
    EXPECT_EQ(ps.StepCount(), steps);
    // Exact equality is right here, because without a step nothing writes the transform.
    EXPECT_EQ(ball->transform().position(), p);
    // The time scale is static and outlives this World; left at 0 it would freeze the tests that
    // run after this one.
    Time::SetTimeScale(1);
    Frames(w, 5);
    EXPECT_LT(ball->transform().position().y, p.y);
}

namespace {
// Thirty bouncing balls between a floor and two walls, crowded enough that the order in which
// contacts are solved matters. Returns x, y and rotation for each ball in the order of creation.
std::vector<float> RunScene() {
    World w;
    Ground(w, {0, -4}, {12, 0.5f});
    Ground(w, {-5, 0}, {0.5f, 10});
    Ground(w, {5, 0}, {0.5f, 10});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i) {
        // Eight balls to a row, 1 apart, with rows 0.8 apart. Ball 13 starts at x = -4 + 5 = 1, y
        // = 1 + 0.8 = 1.8 and gets the speed 3 - 2 = 1.
        GameObject* b = Ball(w, {-4 + (i % 8) * 1.0f, 1 + (i / 8) * 0.8f}, 0.3f);
        b->GetComponent<CircleCollider2D>()->SetBounciness(0.5f);
        b->GetComponent<Rigidbody2D>()->SetVelocity({(i % 5) - 2.0f, 0});
        balls.push_back(b);
    }
    Frames(w, 300);
    std::vector<float> out;
    for (auto* b : balls) {
        out.push_back(b->transform().position().x);
        out.push_back(b->transform().position().y);
        out.push_back(b->transform().rotation());
    }
    return out;
}
}  // namespace

TEST(Physics, SameSceneTwiceGivesBitIdenticalPositions) {
    auto a = RunScene();
    auto b = RunScene();
    ASSERT_EQ(a.size(), b.size());
    // Compares bytes, which is stricter than ==: even 0.0 against -0.0 would fail. Both runs share
    // one process, so state leaking from the first World into the second would show up too.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

TEST(Physics, KinematicAndStaticBodiesFollowTheirTransform) {
    World w;
    GameObject* paddle = w.CreateObject("paddle");
    paddle->tag = "Player";
    paddle->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    paddle->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* rec = paddle->AddComponent<Recorder>();
    GameObject* creep = Ball(w, {3, 0});
    creep->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Frames(w, 2);
    // The gap is still 3 - 0.5 - 0.25 = 2.25, so nothing touches yet.
    EXPECT_TRUE(rec->log.empty());
    // Moving the transform moves the body: it now overlaps the creep.
    paddle->transform().SetPosition({3, 0});
    Frames(w, 2);
    EXPECT_EQ(rec->Count("enter:Enemy"), 1);
    EXPECT_EQ(paddle->GetComponent<Rigidbody2D>()->position(), (Vec2{3, 0}));
    // MovePosition sweeps a kinematic body there during the step.
    paddle->GetComponent<Rigidbody2D>()->MovePosition({3, 2});
    Frames(w, 1);
    EXPECT_NEAR(paddle->transform().position().y, 2.0f, 1e-4f);
    // Covering 2 units in 0.02 s takes a speed of 100. It must not remain after the step, or the
    // paddle would drift on.
    EXPECT_EQ(paddle->GetComponent<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
}

TEST(Physics, ScriptedDynamicBodiesSweepToTheirPathAndKeepTheirOwnMotion) {
    World w;
    GameObject* gate = w.CreateObject("gate");  // a thin trigger between two path points
    gate->tag = "BoardLine";
    // Lies between path points 1 and 2, at y = 0.5 and 1.0. The creep's top at the first is 0.7,
    // below the gate's lower edge 0.725; its bottom at the second is 0.8, above the upper edge
    // 0.775. Only the sweep between them can meet the gate.
    gate->transform().SetPosition({0.15f, 0.75f});
    auto* gateBox = gate->AddComponent<BoxCollider2D>();
    gateBox->SetSize({4, 0.05f});
    gateBox->SetTrigger(true);
    GameObject* creep = Ball(w, {0, 0}, 0.2f);
    auto* rb = creep->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0.5f, 0});  // falls under gravity too, while not scripted
    auto* rec = creep->AddComponent<Recorder>();
    Frames(w, 1);
    // A path step: the transform holds the exact point, the body sweeps there
    // (through the gate, which it reports) without gravity, and keeps its velocity.
    for (int i = 1; i <= 5; ++i) {
        Vec2 p{0.1f * static_cast<float>(i), 0.5f * static_cast<float>(i)};
        rb->MovePosition(p);
        Frames(w, 1);
        // The transform must hold the path point exactly, while the body only has to come close to
        // it.
        EXPECT_EQ(creep->transform().position(), p);
        EXPECT_NEAR(rb->position().x, p.x, 1e-4f);
        EXPECT_NEAR(rb->position().y, p.y, 1e-4f);
    }
    EXPECT_EQ(rec->Count("tenter:BoardLine"), 1);
    // The sweep itself runs at 0.1 / 0.02 = 5 in x, so this shows that the creep's own 0.5 was put
    // back.
    EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-4f);
    // Placed elsewhere first (a spawn), then moved on: no sweep back across the gate.
    creep->transform().SetPosition({0, 0});
    rb->MovePosition({0.05f, 0.1f});
    Frames(w, 1);
    EXPECT_EQ(rec->Count("tenter:BoardLine"), 1);
    EXPECT_NEAR(rb->position().y, 0.1f, 1e-4f);
    // A teleport is reported at once and made once, at the next step.
    rb->SetPosition({-2, 4});
    EXPECT_EQ(rb->position(), (Vec2{-2, 4}));
    Frames(w, 1);
    // The free motion goes on from the new place: one step at 0.5 adds 0.01.
    EXPECT_NEAR(rb->position().x, -2 + 0.5f * 0.02f, 1e-4f);
    EXPECT_LT(rb->position().y, 4.0f);  // falling again
}

struct ContinuousCase {
    const char* name;
    float speed;  // units per second, steps of 0.02 s
    float size;   // along the motion
    bool trigger;
    float wallAt;  // a thin static wall across x = wallAt (0: none)
    bool continuous;
};

class Continuous : public testing::TestWithParam<ContinuousCase> {};

// Continuous collision runs only in steps where a body moves far enough to
// pass through something (further than its size for triggers, half of it for
// solids) and something lies in the box it sweeps.
TEST_P(Continuous, OnlyWhereABodyCanPassThrough) {
    const ContinuousCase& c = GetParam();
    World w;
    // A wall at x = 0 cannot be asked for, since 0 stands for no wall.
    if (c.wallAt != 0) Ground(w, {c.wallAt, 0.3f}, {0.02f, 4});
    GameObject* g = w.CreateObject("mover");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetBullet(true);
    rb->SetVelocity({c.speed, 0});
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize({c.size, 0.1f});
    box->SetTrigger(c.trigger);
    Frames(w, 1);
    b2World* world = PhysicsSystem::Of(w).world();
    // SetBullet(true) is called in every case, so the component's setting is only a request. The
    // flags of the world and the body show what was chosen for the step just made.
    EXPECT_EQ(world->GetContinuousPhysics(), c.continuous);
    EXPECT_EQ(rb->body()->IsBullet(), c.continuous);
}

// At 0.02 s per step the triggers move 0.28 and 0.4 against a limit of 0.36, the solids 0.16 and
// 0.2 against 0.18. With the wall at x = 3, the sweep ends at 0.4 + 0.18 = 0.58 and meets nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Continuous,
                         testing::Values(ContinuousCase{"SlowTrigger", 14, 0.36f, true, 0.3f, false},
                                         ContinuousCase{"FastTrigger", 20, 0.36f, true, 0.3f, true},
                                         ContinuousCase{"SlowSolid", 8, 0.36f, false, 0.3f, false},
                                         ContinuousCase{"FastSolid", 10, 0.36f, false, 0.3f, true},
                                         ContinuousCase{"FastWithNothingOnTheWay", 20, 0.36f, true, 3, false},
                                         ContinuousCase{"FastWithNothingAtAll", 300, 0.05f, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics, ClonesGetTheirOwnBodies) {
    World w;
    auto tmpl = GameObject::CreateTemplate("creep");
    // Set on a template that has no body, so the settings have to be carried by the component and
    // applied when a clone gets its body.
    auto* rb = tmpl->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    tmpl->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    GameObject* a = w.Instantiate(*tmpl, Vec2{0, 0});
    GameObject* b = w.Instantiate(*tmpl, Vec2{0, 3});
    EXPECT_EQ(PhysicsSystem::Of(w).BodyCount(), 2u);
    EXPECT_EQ(tmpl->GetComponent<Rigidbody2D>()->body(), nullptr);
    Frames(w, 50);
    // 50 steps of 0.02 s at speed 1 give 1 unit.
    EXPECT_NEAR(a->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(b->transform().position().y, 3.0f, 1e-4f);
    w.Destroy(a);
    Frames(w, 1);
    EXPECT_EQ(PhysicsSystem::Of(w).BodyCount(), 1u);
}

TEST(Physics, LayersCanIgnoreEachOther) {
    World w;
    auto& ps = PhysicsSystem::Of(w);
    ps.IgnoreLayerCollision(3, 0);
    GameObject* ground = Ground(w);
    GameObject* ball = Ball(w, {0, 1});
    // Set after Ball() has added the collider, so the physics must notice a layer that changes
    // later. The ground keeps its default layer, which is the other half of the ignored pair.
    ball->layer = 3;
    auto* rec = ball->AddComponent<Recorder>();
    Frames(w, 60);
    EXPECT_TRUE(rec->log.empty());
    EXPECT_LT(ball->transform().position().y, -0.5f);
    (void)ground;
}

TEST(Physics, QueriesFindColliders) {
    World w;
    GameObject* ground = Ground(w);
    GameObject* ball = Ball(w, {3, 3});
    Frames(w, 1);
    auto hit = PhysicsSystem::Of(w).Raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), ground);
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-4f);
    // The ball has already fallen a little in the one step, so the query uses its present position
    // and not the starting one.
    auto found = PhysicsSystem::Of(w).OverlapCircleAll(ball->transform().position(), 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), ball);
    // The ground is 10 wide and ends at x = 5, so 4.9 is just inside.
    EXPECT_EQ(PhysicsSystem::Of(w).OverlapPoint({4.9f, 0}), ground->GetComponent<Collider2D>());
}
