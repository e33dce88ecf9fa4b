#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Vec2;

namespace Engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D physics world of a World. Added as an owned system the first time a
/// body or collider is enabled (PhysicsSystem::Of). Steps at the fixed step on
/// scaled time, so a time scale of 0 freezes it. Contacts found during a step
/// are delivered after it to every component of both objects, once per
/// contact; bodies are created and removed only outside the step.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The world's physics system, created on first use.
    static PhysicsSystem& Of(World& world);
    /// The current world's physics system, or nullptr when none was made yet.
    static PhysicsSystem* Find();

    void FixedStep(float dt) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Layers that never touch (GameObject::layer, 0..31). Applies to new contacts.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Queries (triggers included).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance) const;
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius) const;
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size) const;
    Collider2D* OverlapPoint(Vec2 p) const;

    size_t BodyCount() const;
    long long StepCount() const { return _steps; }
    /// Seconds inside b2World::Step, summed while TimeSteps(true) (for benchmarks).
    void TimeSteps(bool on) { _timeSteps = on; }
    double StepSeconds() const { return _stepSeconds; }
    b2World* world() const { return _world.get(); }

    // Used by the components.
    void Rebuild(GameObject* obj);
    void Remove(GameObject* obj);
    void ForgetCollider(Collider2D* c);
    void RefreshFixture(Collider2D* c);
    void RefreshBody(Rigidbody2D* rb);

    struct BodyRecord;
    struct ContactEvent;
    class Listener;

private:
    friend class Listener;
    void DestroyBodyOf(BodyRecord* rec);
    void CreateFixture(BodyRecord* rec, Collider2D* c);
    void ApplyMass(BodyRecord* rec);
    void SyncToBodies(float dt);
    bool UpdateContinuous(float dt);
    bool MayHitOnTheWay(b2Body* body, b2Vec2 travel) const;
    static float ExtentAlong(b2Body* body, b2Vec2 dir);
    void SyncFromBodies();
    void Deliver(const ContactEvent& e);
    void FlushImmediate();
    BodyRecord* RecordOf(GameObject* obj) const;
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    std::vector<std::unique_ptr<BodyRecord[]>> _recordBlocks;  // owns every record
    std::vector<BodyRecord*> _records;
    std::vector<BodyRecord*> _spareRecords;  // reused by Rebuild
    std::vector<Collider2D*> _colliderScratch;
    std::vector<ContactEvent> _events;
    std::vector<ContactEvent> _immediate;
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
    };
    std::vector<Pair> _touching;  // delivered enters awaiting their exit
    std::array<uint32_t, 32> _layerMask;
    long long _steps = 0;
    bool _timeSteps = false;
    double _stepSeconds = 0;
    bool _delivering = false;
};

}  // namespace Engine
