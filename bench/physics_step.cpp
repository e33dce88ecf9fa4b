// One physics step of a battle-like scene: 300 fast small trigger bullets and
// 60 bouncing dynamic circles inside walls, through our components, against
// the same scene built directly on Box2D. Prints both medians, their ratio and
// the heap allocations per step of our layer in steady state.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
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
constexpr float kDt = 0.02f;
constexpr float kTop = 9, kBottom = -9, kHalfWidth = 5;

Vec2 BulletStart(int i) { return {-4.5f + (i % 30) * 0.3f, kBottom + 0.5f + (i / 30) * 1.6f}; }
Vec2 CircleStart(int i) { return {-4 + (i % 10) * 0.85f, -2 + (i / 10) * 0.9f}; }

int g_hits = 0;
class Counter : public ComponentT<Counter> {
public:
    void OnTriggerEnter2D(Collider2D*) override { ++g_hits; }
    void OnCollisionEnter2D(const Collision2D&) override { ++g_hits; }
};

struct OurScene {
    World world;
    std::vector<GameObject*> bullets;
    PhysicsSystem* ps = nullptr;
    OurScene() {
        auto wall = [&](Vec2 p, Vec2 s) {
            GameObject* g = world.CreateObject("wall");
            g->transform().SetPosition(p);
            g->AddComponent<BoxCollider2D>()->SetSize(s);
        };
        wall({0, kBottom - 0.5f}, {2 * kHalfWidth + 2, 1});
        wall({-kHalfWidth - 0.5f, 0}, {1, 20});
        wall({kHalfWidth + 0.5f, 0}, {1, 20});
        for (int i = 0; i < kCircles; ++i) {
            GameObject* g = world.CreateObject("creep");
            g->tag = "Enemy";
            g->transform().SetPosition(CircleStart(i));
            auto* rb = g->AddComponent<Rigidbody2D>();
            rb->SetVelocity({(i % 7) - 3.0f, 0});
            auto* c = g->AddComponent<CircleCollider2D>();
            c->SetRadius(0.3f);
            c->SetBounciness(0.7f);
            g->AddComponent<Counter>();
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
        ps = &PhysicsSystem::Of(world);
    }
    void Step() {
        ps->FixedStep(kDt);
        for (GameObject* b : bullets) {  // wrap the bullets around, as a pool would
            Vec2 p = b->transform().position();
            if (p.y > kTop) b->transform().SetPosition({p.x, kBottom + 0.2f});
        }
    }
};

class RawListener : public b2ContactListener {
public:
    int hits = 0;
    void BeginContact(b2Contact*) override { ++hits; }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        if (c->GetFixtureA()->GetUserData().pointer || c->GetFixtureB()->GetUserData().pointer) c->SetEnabled(false);
    }
};

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    RawListener listener;
    std::vector<b2Body*> bullets;
    RawScene() {
        world.SetContactListener(&listener);
        auto wall = [&](Vec2 p, Vec2 s) {
            b2BodyDef bd;
            bd.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape shape;
            shape.SetAsBox(s.x / 2, s.y / 2);
            b->CreateFixture(&shape, 1);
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
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape shape;
            shape.m_radius = 0.3f;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.restitution = 0.7f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        for (int i = 0; i < kBullets; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.bullet = true;
            bd.gravityScale = 0;
            Vec2 p = BulletStart(i);
            bd.position.Set(p.x, p.y);
            bd.linearVelocity.Set(0, 25);
            b2Body* b = world.CreateBody(&bd);
            b2CircleShape shape;
            shape.m_radius = 0.05f;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.userData.pointer = 1;  // trigger
            b->CreateFixture(&fd);
            bullets.push_back(b);
        }
    }
    void Step() {
        world.Step(kDt, 8, 3);
        for (b2Body* b : bullets) {
            b2Vec2 p = b->GetPosition();
            if (p.y > kTop) b->SetTransform(b2Vec2(p.x, kBottom + 0.2f), b->GetAngle());
        }
    }
};

template <typename Scene>
double MedianMicros(Scene& s, int warm, int steps, long long* allocsPerStep = nullptr) {
    for (int i = 0; i < warm; ++i) s.Step();
    std::vector<double> t;
    t.reserve(static_cast<size_t>(steps));
    long long a0 = AllocCount();
    for (int i = 0; i < steps; ++i) {
        auto b = std::chrono::steady_clock::now();
        s.Step();
        auto e = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::micro>(e - b).count());
    }
    long long a1 = AllocCount();
    if (allocsPerStep) *allocsPerStep = (a1 - a0 - 0) / steps;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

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

int main(int argc, char** argv) {
    {
        // Interleaved rounds so both see the same machine load.
        std::vector<double> ours, raw;
        long long allocs = 0;
        for (int round = 0; round < 3; ++round) {
            OurScene a;
            RawScene b;
            long long al = 0;
            ours.push_back(MedianMicros(a, 200, 1500, &al));
            allocs = std::max(allocs, al);
            raw.push_back(MedianMicros(b, 200, 1500));
        }
        std::sort(ours.begin(), ours.end());
        std::sort(raw.begin(), raw.end());
        double o = ours[1], r = raw[1];
        std::printf("physics_step: ours median %.1f us, raw Box2D median %.1f us, ratio %.3f (goal <= 1.3), "
                    "allocations per step %lld (goal 0), contacts seen %d\n",
                    o, r, o / r, allocs, g_hits);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
