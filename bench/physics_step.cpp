// One physics step of a battle-like scene: 300 fast small trigger bullets, 60
// bouncing dynamic circles and 40 scripted movers that follow circular paths
// (as ranged creeps do), inside walls. Built once through our components and
// once directly on Box2D with the same body parameters (mass 1, friction 0.4,
// restitution, gravity, iterations). Our scripted movers go through
// Rigidbody2D::MovePosition, the raw ones get the velocity that reaches the
// path point in one step, restored after it. Prints both medians, their ratio
// and the heap allocations per step of our layer in steady state.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

#include "AllocCounter.h"

using namespace Engine;

namespace {
constexpr int kBullets = 300;
constexpr int kCircles = 60;
constexpr int kMovers = 40;
// Fifty steps make one simulated second; both scenes advance by this same amount.
constexpr float kDt = 0.02f;
constexpr float kTop = 9, kBottom = -9, kHalfWidth = 5;
constexpr float kFriction = 0.4f;  // our colliders' default
constexpr float kMass = 1;         // our bodies' default

// Thirty bullets to a row, ten rows: bullet 0 starts at (-4.5, -8.5) and bullet 299 at (4.2, 5.9),
// inside the side walls.
Vec2 BulletStart(int i) { return {-4.5f + (i % 30) * 0.3f, kBottom + 0.5f + (i / 30) * 1.6f}; }
// Ten circles to a row, six rows: circle 59 is in column 9 of row 5, so it starts at (3.65, 2.5).
Vec2 CircleStart(int i) { return {-4 + (i % 10) * 0.85f, -2 + (i / 10) * 0.9f}; }
// Scripted movers circle around points in the upper field, 1.5 units per second.
Vec2 MoverPoint(int i, long long step) {
    // Eight centres to a row, five rows, from (-3.5, 3) up to (3.5, 7.4).
    Vec2 centre{-3.5f + (i % 8) * 1.0f, 3.0f + (i / 8) * 1.1f};
    // Each step adds 0.02 * 1.5 = 0.03 radians. Starting from angle i puts neighbouring movers out
    // of phase. The result depends only on i and step, so both scenes follow identical paths.
    float a = static_cast<float>(i) + static_cast<float>(step) * kDt * 1.5f;
    return centre + Vec2{std::cos(a), std::sin(a)} * 0.4f;
}

// Shared by all OurScene instances and not reset between them, so the total that main prints adds
// up its five rounds, warm-up steps included.
int g_hits = 0;
class Counter : public ComponentT<Counter> {
public:
    void OnTriggerEnter2D(Collider2D*) override { ++g_hits; }
    void OnCollisionEnter2D(const Collision2D&) override { ++g_hits; }
};

// The scene built through the engine's components. The raw pointers refer to objects made in
// world, so they are good only as long as it lives.
struct OurScene {
    World world;
    std::vector<GameObject*> bullets;
    std::vector<Rigidbody2D*> movers;
    PhysicsSystem* ps = nullptr;
    long long steps = 0;
    OurScene() {
        // Takes the centre and the full size. A wall gets a collider but no Rigidbody2D; the raw
        // scene uses a static body for it.
        auto wall = [&](Vec2 p, Vec2 s) {
            GameObject* g = world.CreateObject("wall");
            g->transform().SetPosition(p);
            g->AddComponent<BoxCollider2D>()->SetSize(s);
        };
        // The floor's top face lies at y = kBottom and the side walls' inner faces at x = -5 and
        // 5. There is no ceiling: Step brings back bullets that leave at the top.
        wall({0, kBottom - 0.5f}, {2 * kHalfWidth + 2, 1});
        wall({-kHalfWidth - 0.5f, 0}, {1, 20});
        wall({kHalfWidth + 0.5f, 0}, {1, 20});
        for (int i = 0; i < kCircles; ++i) {
            GameObject* g = world.CreateObject("creep");
            g->tag = "Enemy";
            g->transform().SetPosition(CircleStart(i));
            auto* rb = g->AddComponent<Rigidbody2D>();
            // Sideways speeds run from -3 to 3 in steps of 1, repeating every seven circles.
            rb->SetVelocity({(i % 7) - 3.0f, 0});
            auto* c = g->AddComponent<CircleCollider2D>();
            c->SetRadius(0.3f);
            c->SetBounciness(0.7f);
            g->AddComponent<Counter>();
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* g = world.CreateObject("mover");
            g->tag = "Enemy";
            // Starting at the point for step 0 keeps the first move as short as the later ones.
            g->transform().SetPosition(MoverPoint(i, 0));
            auto* rb = g->AddComponent<Rigidbody2D>();
            rb->SetGravityScale(0);
            rb->SetFreezeRotation(true);
            g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.7f});
            g->AddComponent<Counter>();
            movers.push_back(rb);
        }
        for (int i = 0; i < kBullets; ++i) {
            GameObject* g = world.CreateObject("bullet");
            g->transform().SetPosition(BulletStart(i));
            auto* rb = g->AddComponent<Rigidbody2D>();
            rb->SetGravityScale(0);
            rb->SetBullet(true);
            rb->SetVelocity({0, 25});
            auto* c = g->AddComponent<CircleCollider2D>();
            c->SetRadius(0.05f);
            c->SetTrigger(true);
            g->AddComponent<Counter>();
            bullets.push_back(g);
        }
        // Kept so that Step can run the physics directly. A full world frame would add the cost of
        // other work to the timing.
        ps = &PhysicsSystem::Of(world);
    }
    void Step() {
        // Counted up first, so the movers aim at the point they should reach by the end of this
        // step.
        ++steps;
        for (int i = 0; i < kMovers; ++i) movers[static_cast<size_t>(i)]->MovePosition(MoverPoint(i, steps));
        ps->FixedStep(kDt);
        for (GameObject* b : bullets) {  // wrap the bullets around, as a pool would
            Vec2 p = b->transform().position();
            // A bullet covers 25 * 0.02 = 0.5 units a step, so from -8.8 it passes 9 after 36
            // steps and is put back at the same x. This keeps the number of bullets in flight
            // constant.
            if (p.y > kTop) b->transform().SetPosition({p.x, kBottom + 0.2f});
        }
    }
};

class RawListener : public b2ContactListener {
public:
    int hits = 0;
    void BeginContact(b2Contact*) override { ++hits; }
    // Box2D enables a contact again on each update, so it has to be disabled here every step. The
    // bullets are ordinary fixtures marked by a nonzero user pointer: they still report
    // BeginContact but push nothing. Real sensors would be left out of Box2D's continuous
    // collision.
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        if (c->GetFixtureA()->GetUserData().pointer || c->GetFixtureB()->GetUserData().pointer) c->SetEnabled(false);
    }
};

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    RawListener listener;
    std::vector<b2Body*> bullets;
    std::vector<b2Body*> movers;
    long long steps = 0;
    // Call this after CreateFixture, which recomputes the mass from the density. The inertia is
    // scaled by the same factor to keep the shape's mass distribution: a circle of radius 0.3 has
    // mass 0.283, so both values grow about 3.54 times.
    static void SetMass(b2Body* b) {
        b2MassData md;
        b->GetMassData(&md);
        md.I *= kMass / md.mass;
        md.mass = kMass;
        b->SetMassData(&md);
    }
    RawScene() {
        world.SetContactListener(&listener);
        auto wall = [&](Vec2 p, Vec2 s) {
            b2BodyDef bd;
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape shape;
            // SetAsBox takes half extents, hence the halving of the full size.
            shape.SetAsBox(s.x / 2, s.y / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
        };
        wall({0, kBottom - 0.5f}, {2 * kHalfWidth + 2, 1});
        wall({-kHalfWidth - 0.5f, 0}, {1, 20});
        wall({kHalfWidth + 0.5f, 0}, {1, 20});
        for (int i = 0; i < kCircles; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            Vec2 p = CircleStart(i);
            bd.position.Set(p.x, p.y);
            bd.linearVelocity.Set((i % 7) - 3.0f, 0);
            // Box2D's own default is 0, so each dynamic body in this scene sets the damping
            // explicitly.
            bd.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape shape;
            shape.m_radius = 0.3f;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.restitution = 0.7f;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
            SetMass(b);
        }
        for (int i = 0; i < kMovers; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            Vec2 p = MoverPoint(i, 0);
            bd.position.Set(p.x, p.y);
            bd.gravityScale = 0;
            bd.fixedRotation = true;
            bd.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape shape;
            // Half extents of the 0.8 by 0.7 box that the movers have in OurScene.
            shape.SetAsBox(0.4f, 0.35f);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
            SetMass(b);
            movers.push_back(b);
        }
        for (int i = 0; i < kBullets; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.bullet = true;
            bd.gravityScale = 0;
            bd.angularDamping = 0.05f;
            Vec2 p = BulletStart(i);
            bd.position.Set(p.x, p.y);
            bd.linearVelocity.Set(0, 25);
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape shape;
            shape.m_radius = 0.05f;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = kFriction;
            fd.userData.pointer = 1;  // trigger
            b->CreateFixture(&fd);
            SetMass(b);
            bullets.push_back(b);
        }
    }
    void Step() {
        ++steps;
        for (int i = 0; i < kMovers; ++i) {
            Vec2 p = MoverPoint(i, steps);
            b2Body* b = movers[static_cast<size_t>(i)];
            // Distance divided by step time: a move of 0.012 units in 0.02 seconds needs 0.6 units
            // per second. Using the body's actual position also makes up for any push it got from
            // a collision in the step before.
            b->SetLinearVelocity((1.0f / kDt) * (b2Vec2(p.x, p.y) - b->GetPosition()));
        }
        world.Step(kDt, 8, 3);
        // Movers are created at rest, so zero is the velocity to go back to once the step has
        // carried them to their points.
        for (b2Body* b : movers) b->SetLinearVelocity(b2Vec2(0, 0));
        for (b2Body* b : bullets) {
            b2Vec2 p = b->GetPosition();
            // SetTransform leaves the velocity alone, so the bullet keeps flying upwards.
            if (p.y > kTop) b->SetTransform(b2Vec2(p.x, kBottom + 0.2f), b->GetAngle());
        }
    }
};

// Works with any scene that has a Step method. The warm-up steps are neither timed nor counted,
// which lets buffers grow first. The value of steps must be above zero, as it is a divisor and the
// median needs at least one sample.
template <typename Scene>
double MedianMicros(Scene& s, int warm, int steps, double* allocsPerStep = nullptr) {
    for (int i = 0; i < warm; ++i) s.Step();
    std::vector<double> t;
    // Reserved before the first count is read; otherwise the growth of this vector would show up
    // as allocations of the scene.
    t.reserve(static_cast<size_t>(steps));
    long long a0 = AllocCount();
    for (int i = 0; i < steps; ++i) {
        auto b = std::chrono::steady_clock::now();
        s.Step();
        auto e = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(e - b).count());
    }
    long long a1 = AllocCount();
    if (allocsPerStep) *allocsPerStep = static_cast<double>(a1 - a0) / static_cast<double>(steps);
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The library may call this several times with different iteration counts. Each call builds a new
// scene and runs 200 steps, four simulated seconds, before the allocation count is read.
void BM_OurLayer(benchmark::State& state) {
    OurScene s;
    for (int i = 0; i < 200; ++i) s.Step();
    long long a0 = AllocCount();
    for (auto _ : state) s.Step();
    state.counters["allocs_per_step"] = static_cast<double>(AllocCount() - a0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond);

void BM_RawBox2D(benchmark::State& state) {
    RawScene s;
    for (int i = 0; i < 200; ++i) s.Step();
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMicrosecond);
}  // namespace

// The comparison runs before the benchmark library reads its arguments, so its line is printed
// whatever filter is given.
int main(int argc, char** argv) {
    {
        // Interleaved rounds so both see the same machine load.
        std::vector<double> ours, raw;
        double allocs = 0;
        for (int round = 0; round < 5; ++round) {
            // New scenes each round, so both sides start from the same layout and have run equally
            // long when they are timed.
            OurScene a;
            RawScene b;
            double al = 0;
            ours.push_back(MedianMicros(a, 200, 1500, &al));
            // Keeps the worst round, so allocations in a single round are not averaged away.
            allocs = std::max(allocs, al);
            raw.push_back(MedianMicros(b, 200, 1500));
        }
        std::sort(ours.begin(), ours.end());
        std::sort(raw.begin(), raw.end());
        // The middle one of five round medians, so one or two disturbed rounds cannot set the
        // result on their own.
        double o = ours[ours.size() / 2], r = raw[raw.size() / 2];
        std::printf("physics_step: ours median %.1f us, raw Box2D median %.1f us, ratio %.3f (goal <= 1.3), "
                    "allocations per step %.4f (goal 0), contacts seen %d\n",
                    o, r, o / r, allocs, g_hits);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
