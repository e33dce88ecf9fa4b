/*
 * Keeps a Box2D world in step with the scene's objects. A fixed step first carries scripted
 * changes (scale, requested moves, new transforms) into the bodies, decides whether continuous
 * collision is needed, steps the world, writes body placements back to the transforms, and then
 * reports contacts to components. A record ties an object to its body and optional rigidbody; the
 * body's user data points to that record, and a fixture's user data points to its collider.
 * Contacts are queued rather than reported from inside Box2D: in `_events` during the step, and in
 * `_immediate` when a removal ends them outside it. Code that removes bodies or shapes must
 * therefore call FlushImmediate once its own changes are finished.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/io/Log.h"
#include "engine/physics/Box2DVec.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

// Bodies keep a raw pointer to their record, so records must not move in memory. They live in
// fixed blocks and are reused through `_spareRecords`; `_records` holds pointers to those in use.
struct PhysicsSystem::BodyRecord {
    GameObject* obj = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;
    // The placement on which transform and body last agreed. SyncToBodies takes a difference from
    // it as a move made by a script, so whoever writes a transform from physics has to update it
    // too.
    Vec2 lastPos;
    float lastRot = 0;
    Vec2 lastScale{1, 1};
    // Swept to a MovePosition target in this step.
    bool driven = false;
    b2Vec2 drivenTarget{0, 0};
    // The body's own motion, put aside while `driven` is set and given back by SyncFromBodies
    // after the step.
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
    float savedGravityScale = 1;
    float savedDamping = 0;
};

// An exit carries just the two colliders; whether it ends a trigger or a collision is looked up in
// `_touching`. Null colliders mark an event that must be skipped.
struct PhysicsSystem::ContactEvent {
    bool enter = true;
    bool trigger = false;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Vec2 point;
    Vec2 normal;  // from a towards b
    Vec2 relativeVelocity;  // b's velocity relative to a
};

namespace {
// The pointer is set in CreateFixture and read back here, so a collider must not go away while a
// fixture still refers to it.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
bool Usable(const GameObject* g) { return g && g->activeInHierarchy() && !g->IsDestroyed(); }
// A swept body this close to its target has arrived (float rounding of the sweep).
constexpr float kArrivedSq = 1e-8f;
}  // namespace

// One object serves as contact listener and contact filter. MayHitOnTheWay asks the same filter,
// so its prediction follows the same layer rules as the real step.
class PhysicsSystem::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsSystem& s) : _s(s) {}

    void BeginContact(b2Contact* c) override {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) return;
        ContactEvent e;
        e.enter = true;
        // One trigger is enough to make the whole contact a trigger contact. It then carries no
        // point, normal or velocity.
        e.trigger = a->isTrigger() || b->isTrigger();
        e.a = a;
        e.b = b;
        if (!e.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            int n = c->GetManifold()->pointCount;
            if (n > 0) {
                b2Vec2 p = wm.points[0];
                // Two shapes can touch along an edge with two points; their middle stands for the
                // contact. Points (0, 0) and (1, 0) give (0.5, 0).
                if (n > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
                e.point = FromB2(p);
            } else {
                e.point = FromB2(c->GetFixtureB()->GetBody()->GetPosition());
            }
            e.normal = FromB2(wm.normal);
            b2Body* ba = c->GetFixtureA()->GetBody();
            b2Body* bb = c->GetFixtureB()->GetBody();
            // Velocities are taken at the contact point, so spin counts as well. This runs before
            // the solver answers the contact, so the value is the speed of the impact and not what
            // is left after it.
            e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(ToB2(e.point)) -
                                   ba->GetLinearVelocityFromWorldPoint(ToB2(e.point)));
        }
        _s._events.push_back(e);
    }

    void EndContact(b2Contact* c) override {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) return;
        ContactEvent e;
        e.enter = false;
        e.a = a;
        e.b = b;
        // Inside the step: delivered after it. Outside (a body or shape being
        // removed): delivered right after the removal.
        if (_s._world->IsLocked()) _s._events.push_back(e);
        else _s._immediate.push_back(e);
    }

    void PreSolve(b2Contact* c, const b2Manifold*) override {
        // Triggers overlap without pushing. They stay real shapes (not sensors)
        // so fast bodies still find them through continuous collision.
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        // Box2D enables a contact again each time it updates it, so this has to be repeated for as
        // long as the shapes touch. A disabled contact still reports its begin and end.
        if ((a && a->isTrigger()) || (b && b->isTrigger())) c->SetEnabled(false);
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Box2D's own category and group rules come first; the layer table can only forbid further
        // pairs.
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        return _s.ShouldCollide(ColliderOf(fa), ColliderOf(fb));
    }

private:
    PhysicsSystem& _s;
};

PhysicsSystem::PhysicsSystem() : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    _listener = std::make_unique<Listener>(*this);
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_listener.get());
    // All bits set: every pair of layers collides until IgnoreLayerCollision clears it.
    _layerMask.fill(0xFFFFFFFFu);
    _events.reserve(256);
    _immediate.reserve(32);
    _touching.reserve(256);
}

PhysicsSystem::~PhysicsSystem() {
    // Components still holding bodies forget them (the world goes first).
    for (auto& r : _records) {
        if (r->rb) r->rb->_rt.v.body = nullptr;
        for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f)) c->_rt.v.fixture = nullptr;
    }
    // The world must not keep pointers to the listener, whichever of the two members is destroyed
    // first.
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
}

// Creates the system on first use, unlike Find, which returns nullptr when there is no world or no
// physics in it.
PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
    return *world.AddOwnedSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Find() { return World::Exists() ? World::Get().GetSystem<PhysicsSystem>() : nullptr; }

Vec2 PhysicsSystem::gravity() const { return FromB2(_world->GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) { _world->SetGravity(ToB2(g)); }

// Both directions are written, so a lookup may start from either layer. Ignoring 3 and 5 clears
// bit 5 in mask 3 and bit 3 in mask 5. Layers outside 0 to 31 are left alone, since a mask has 32
// bits.
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        _layerMask[a] &= ~(1u << b);
        _layerMask[b] &= ~(1u << a);
    } else {
        _layerMask[a] |= 1u << b;
        _layerMask[b] |= 1u << a;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_layerMask[a] & (1u << b)) == 0;
}

// A fixture without a collider, or a layer outside the table, collides with everything.
bool PhysicsSystem::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return true;
    int la = a->gameObject()->layer, lb = b->gameObject()->layer;
    if (la < 0 || la > 31 || lb < 0 || lb > 31) return true;
    return (_layerMask[la] & (1u << lb)) != 0;
}

size_t PhysicsSystem::BodyCount() const { return _records.size(); }

// An object has at most one body, and its shapes all sit on it, so the first component that knows
// a body is enough. The path through a fixture finds the static body of an object without a
// Rigidbody2D.
PhysicsSystem::BodyRecord* PhysicsSystem::RecordOf(GameObject* obj) const {
    if (!obj) return nullptr;
    for (auto& c : obj->Components()) {
        b2Body* body = nullptr;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) body = rb->_rt.v.body;
        else if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->_rt.v.fixture)
            body = col->_rt.v.fixture->GetBody();
        if (body) return reinterpret_cast<BodyRecord*>(body->GetUserData().pointer);
    }
    return nullptr;
}

// Box2D computes mass from shape area and density, and does so again whenever shapes change. This
// puts the wanted mass back, so it must run after each such change. A mass of zero or less counts
// as 1.
void PhysicsSystem::ApplyMass(BodyRecord* rec) {
    if (!rec || !rec->rb || rec->body->GetType() != b2_dynamicBody) return;
    float m = rec->rb->_mass > 0 ? rec->rb->_mass : 1.0f;
    b2MassData md;
    rec->body->GetMassData(&md);
    if (md.mass > 0) {
        // Inertia grows with mass for the same shape, so both take the same factor. A 2 by 1 box
        // at density 1 has mass 2; a wanted mass of 6 gives k = 3 and three times the inertia.
        float k = m / md.mass;
        md.I *= k;
        md.mass = m;
    } else {
        // Without shapes there is no area to scale from: the mass sits at the body's origin, and
        // zero inertia means that torques do not turn it.
        md.mass = m;
        md.center = b2Vec2(0, 0);
        md.I = 0;
    }
    rec->body->SetMassData(&md);
}

// Box2D shapes have no scale, so the object's scale is worked into size and offset here; a later
// change of scale needs new fixtures. The offset keeps the sign of the scale while the size drops
// it: at scale -2, an offset of 0.5 becomes -1 and a width of 1 becomes a half width of 1.
void PhysicsSystem::CreateFixture(BodyRecord* rec, Collider2D* c) {
    Vec2 s = rec->obj->transform().lossyScale();
    float sx = std::fabs(s.x), sy = std::fabs(s.y);
    Vec2 off{c->_offset.x * s.x, c->_offset.y * s.y};
    b2FixtureDef fd;
    fd.friction = c->_friction;
    fd.restitution = c->_bounciness;
    // The density just spreads mass over the shapes by area; ApplyMass sets the total.
    fd.density = 1;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    b2PolygonShape poly;
    b2CircleShape circle;
    if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
        // The lower limit keeps a zero size or zero scale from making a flat polygon, which Box2D
        // cannot build.
        float hx = std::max(0.005f, box->size().x * sx * 0.5f);
        float hy = std::max(0.005f, box->size().y * sy * 0.5f);
        poly.SetAsBox(hx, hy, ToB2(off), 0);
        fd.shape = &poly;
    } else if (auto* cc = dynamic_cast<CircleCollider2D*>(c)) {
        // A circle cannot become an ellipse, so the larger axis counts: radius 0.5 at scale (2, 3)
        // gives 1.5.
        circle.m_radius = std::max(0.005f, cc->radius() * std::max(sx, sy));
        circle.m_p = ToB2(off);
        fd.shape = &circle;
    } else {
        return;
    }
    c->_rt.v.fixture = rec->body->CreateFixture(&fd);
}

// Replaces the object's body by one that matches its enabled components. DestroyBodyOf stores the
// old velocity in the rigidbody, from where the new body takes it, so motion survives the change.
// Exits of the old contacts are delivered last, when the new body is in place and callbacks may
// safely change bodies again.
void PhysicsSystem::Rebuild(GameObject* obj) {
    if (!obj) return;
    if (_world->IsLocked()) {
        Log::Error("Physics: bodies cannot change during the physics step");
        return;
    }
    if (BodyRecord* rec = RecordOf(obj)) DestroyBodyOf(rec);

    Rigidbody2D* rb = obj->GetComponent<Rigidbody2D>();
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    // The scratch list is only used before FlushImmediate runs any callback.
    auto& colliders = _colliderScratch;
    obj->GetComponents<Collider2D>(colliders);
    // Disabled colliders get no shape. With no enabled rigidbody either, the object needs no body
    // at all.
    std::erase_if(colliders, [](Collider2D* c) { return !c->isActiveAndEnabled(); });
    if (!rb && colliders.empty()) {
        // The old body may just have ended contacts; they still have to be reported.
        FlushImmediate();
        return;
    }

    if (_spareRecords.empty()) {
        // Records come in blocks, so a battle that grows allocates once per block.
        constexpr size_t kBlock = 64;
        _recordBlocks.push_back(std::make_unique<BodyRecord[]>(kBlock));
        size_t total = _recordBlocks.size() * kBlock;
        // Both lists get room for every record that exists, so moving records between them does
        // not allocate.
        _records.reserve(total);
        _spareRecords.reserve(total);
        // Filled backwards, because records are taken from the end: the first of the block is
        // handed out first.
        for (size_t i = kBlock; i-- > 0;) _spareRecords.push_back(&_recordBlocks.back()[i]);
    }
    BodyRecord* rec = _spareRecords.back();
    _spareRecords.pop_back();
    *rec = BodyRecord{};
    rec->obj = obj;
    rec->rb = rb;
    if (rb) rb->_rt.v.teleported = false;
    Transform& t = obj->transform();
    // Starting from the current transform keeps the next SyncToBodies from seeing a move that did
    // not happen.
    rec->lastPos = t.position();
    rec->lastRot = t.rotation();
    rec->lastScale = t.lossyScale();

    b2BodyDef bd;
    bd.position = ToB2(rec->lastPos);
    // The engine's angles are in degrees, Box2D's in radians: 90 becomes about 1.571.
    bd.angle = rec->lastRot * kDeg2Rad;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    if (rb) {
        switch (rb->_bodyType) {
        case RigidbodyType2D::Dynamic: bd.type = b2_dynamicBody; break;
        case RigidbodyType2D::Kinematic: bd.type = b2_kinematicBody; break;
        case RigidbodyType2D::Static: bd.type = b2_staticBody; break;
        }
        bd.linearVelocity = ToB2(rb->_velocity);
        bd.angularVelocity = rb->_angularVelocity * kDeg2Rad;
        bd.gravityScale = rb->_gravityScale;
        bd.linearDamping = rb->_drag;
        bd.angularDamping = rb->_angularDrag;
        bd.fixedRotation = rb->_freezeRotation;
        bd.bullet = rb->_bullet;
    } else {
        bd.type = b2_staticBody;
    }
    rec->body = _world->CreateBody(&bd);
    if (rb) rb->_rt.v.body = rec->body;
    for (Collider2D* c : colliders) CreateFixture(rec, c);
    ApplyMass(rec);
    _records.push_back(rec);
    FlushImmediate();
}

// Removes the body and gives its record back for reuse. The ended contacts stay queued, so the
// caller has to flush them. Queued events refer to colliders and not to records, which is why a
// record may be reused before they are delivered.
void PhysicsSystem::DestroyBodyOf(BodyRecord* rec) {
    b2Body* body = rec->body;
    if (rec->rb) {
        // Keep the motion for when the body returns.
        if (rec->rb->_rt.v.body == body) {
            rec->rb->_velocity = FromB2(body->GetLinearVelocity());
            rec->rb->_angularVelocity = body->GetAngularVelocity() * kRad2Deg;
            rec->rb->_rt.v.body = nullptr;
        }
    }
    // The fixtures die with the body, so colliders drop their pointers first. The fixtures' own
    // user data stays set, and EndContact can still name both colliders.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f)) c->_rt.v.fixture = nullptr;
    _world->DestroyBody(body);  // ends its contacts (queued in _immediate)
    auto it = std::find(_records.begin(), _records.end(), rec);
    if (it != _records.end()) {
        std::swap(*it, _records.back());  // order changes; steps stay deterministic per run
        _spareRecords.push_back(_records.back());
        _records.pop_back();
    }
}

void PhysicsSystem::Remove(GameObject* obj) {
    if (BodyRecord* rec = RecordOf(obj)) DestroyBodyOf(rec);
    FlushImmediate();
}

// Cuts all ties to a collider that is going away. Its object's body is removed first, so exits can
// still find their pairs in `_touching`; after that the leftover pairs are dropped.
void PhysicsSystem::ForgetCollider(Collider2D* c) {
    if (c->_rt.v.fixture) Remove(c->gameObject());
    std::erase_if(_touching, [c](const Pair& p) { return p.a == c || p.b == c; });
    // Blanked instead of erased, because FixedStep may be walking this list by index right now.
    for (auto& e : _events)
        if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

// Swaps one shape and leaves the body in place, with its velocity and its other shapes.
void PhysicsSystem::RefreshFixture(Collider2D* c) {
    b2Fixture* f = c->_rt.v.fixture;
    if (!f) return;
    if (_world->IsLocked()) {
        Log::Error("Physics: shapes cannot change during the physics step");
        return;
    }
    b2Body* body = f->GetBody();
    auto* rec = reinterpret_cast<BodyRecord*>(body->GetUserData().pointer);
    body->DestroyFixture(f);  // ends its contacts
    c->_rt.v.fixture = nullptr;
    CreateFixture(rec, c);
    ApplyMass(rec);
    // A sleeping body would not react to its new shape.
    body->SetAwake(true);
    FlushImmediate();
}

void PhysicsSystem::RefreshBody(Rigidbody2D* rb) {
    b2Body* body = rb->_rt.v.body;
    if (!body) return;
    auto* rec = reinterpret_cast<BodyRecord*>(body->GetUserData().pointer);
    switch (rb->_bodyType) {
    case RigidbodyType2D::Dynamic: body->SetType(b2_dynamicBody); break;
    case RigidbodyType2D::Kinematic: body->SetType(b2_kinematicBody); break;
    case RigidbodyType2D::Static: body->SetType(b2_staticBody); break;
    }
    body->SetGravityScale(rb->_gravityScale);
    body->SetLinearDamping(rb->_drag);
    body->SetAngularDamping(rb->_angularDrag);
    body->SetFixedRotation(rb->_freezeRotation);
    body->SetBullet(rb->_bullet);
    // Changing the type or the fixed rotation makes Box2D compute the mass anew from the shapes.
    ApplyMass(rec);
    body->SetAwake(true);
}

// Brings the scene's changes into the bodies before the step. A new scale rebuilds the shapes; a
// requested move becomes a velocity that sweeps the body to its target; any other change of the
// transform is a teleport.
void PhysicsSystem::SyncToBodies(float dt) {
    for (size_t i = 0; i < _records.size(); ++i) {
        BodyRecord* r = _records[i];
        Transform& t = r->obj->transform();
        Transform::Placement at = t.WorldPlacement();
        Vec2 scale = at.scale;
        if (!(scale == r->lastScale)) {
            r->lastScale = scale;
            for (b2Fixture* f = r->body->GetFixtureList(); f;) {
                // Read before the fixture is destroyed. New fixtures go to the head of the list,
                // so this walk does not meet them again.
                b2Fixture* next = f->GetNext();
                Collider2D* c = ColliderOf(f);
                r->body->DestroyFixture(f);
                if (c) {
                    c->_rt.v.fixture = nullptr;
                    CreateFixture(r, c);
                }
                f = next;
            }
            ApplyMass(r);
            FlushImmediate();
            at = t.WorldPlacement();  // the callbacks may have moved it
        }
        Rigidbody2D* rb = r->rb;
        if (rb) rb->_rt.v.teleported = false;
        if (rb && (rb->_rt.v.hasMoveTarget || rb->_rt.v.hasMoveRotation)) {
            // Put somewhere else before the move (a spawn): that part is a teleport.
            if (rb->_rt.v.hasMoveTarget && !(rb->_rt.v.moveFrom == r->lastPos))
                r->body->SetTransform(ToB2(rb->_rt.v.moveFrom), r->body->GetAngle());
            // A request may hold a position, a rotation or both; the missing one keeps the body's
            // present value.
            b2Vec2 target = rb->_rt.v.hasMoveTarget ? ToB2(rb->_rt.v.moveTarget) : r->body->GetPosition();
            float angle = rb->_rt.v.hasMoveRotation ? rb->_rt.v.moveRotation * kDeg2Rad : r->body->GetAngle();
            if (r->body->GetType() != b2_staticBody && dt > 0) {
                // Sweep there within the step; the body's own motion comes back after it.
                r->driven = true;
                r->drivenTarget = target;
                r->savedVelocity = r->body->GetLinearVelocity();
                r->savedAngularVelocity = r->body->GetAngularVelocity();
                r->savedGravityScale = r->body->GetGravityScale();
                r->savedDamping = r->body->GetLinearDamping();
                // Like a kinematic body for this step: no gravity or drag on the way.
                r->body->SetGravityScale(0);
                r->body->SetLinearDamping(0);
                // The velocity that covers the distance in exactly one step: 0.5 units at a dt of
                // 0.02 gives 25 units per second.
                r->body->SetLinearVelocity((1.0f / dt) * (target - r->body->GetPosition()));
                if (rb->_rt.v.hasMoveRotation) r->body->SetAngularVelocity((angle - r->body->GetAngle()) / dt);
                r->body->SetAwake(true);
            } else {
                r->body->SetTransform(target, angle);
            }
            // A request counts for one step; a script that wants to keep moving asks again.
            rb->_rt.v.hasMoveTarget = rb->_rt.v.hasMoveRotation = false;
            // The scripted transform is the truth: no teleport to it as well.
            r->lastPos = at.position;
            r->lastRot = at.rotation;
            continue;
        }
        Vec2 p = at.position;
        float rot = at.rotation;
        // An exact comparison works here because SyncFromBodies stores the very values the
        // transform will return.
        if (!(p == r->lastPos) || rot != r->lastRot) {
            r->body->SetTransform(ToB2(p), rot * kDeg2Rad);
            // SetTransform does not wake a body, and a sleeping one would ignore its new
            // surroundings.
            r->body->SetAwake(true);
            r->lastPos = p;
            r->lastRot = rot;
        }
    }
}

// The thickness of the body's thinnest shape along a unit direction given in world space. The
// minimum counts because a thin shape can skip past something even when a thicker one beside it
// cannot. An unrotated 2 by 1 box gives about 2 along x and about 1 along y. Without fixtures the
// result is 0.
float PhysicsSystem::ExtentAlong(b2Body* body, b2Vec2 dir) {
    float extent = 0;
    bool any = false;
    const b2Rot& q = body->GetTransform().q;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        float e = 0;
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            e = 2 * shape->m_radius;
        } else if (shape->GetType() == b2Shape::e_polygon) {
            // Width of the polygon along the direction (in the body's frame).
            auto* poly = static_cast<const b2PolygonShape*>(shape);
            // Polygon vertices are stored in the body's frame, so turning the direction once saves
            // turning each vertex.
            b2Vec2 local = b2MulT(q, dir);
            float lo = b2Dot(poly->m_vertices[0], local), hi = lo;
            for (int i = 1; i < poly->m_count; ++i) {
                float d = b2Dot(poly->m_vertices[i], local);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            e = hi - lo + 2 * poly->m_radius;
        }
        extent = any ? std::min(extent, e) : e;
        any = true;
    }
    return extent;
}

// A cheap and cautious test: boxes can overlap where the shapes miss, so true means "perhaps", and
// costs at most an unneeded continuous step.
bool PhysicsSystem::MayHitOnTheWay(b2Body* body, b2Vec2 travel) const {
    // Anything it could touch inside the box it sweeps this step?
    class InTheWay : public b2QueryCallback {
    public:
        b2Body* self = nullptr;
        Listener* filter = nullptr;
        bool found = false;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() == self) return true;
            for (b2Fixture* mine = self->GetFixtureList(); mine; mine = mine->GetNext())
                if (filter->ShouldCollide(mine, f)) {
                    found = true;
                    // One possible hit is enough; returning false ends the query.
                    return false;
                }
            return true;
        }
    } query;
    query.self = body;
    query.filter = _listener.get();
    b2Transform moved = body->GetTransform();
    moved.p += travel;
    b2AABB box;
    bool first = true;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB a, b;
        f->GetShape()->ComputeAABB(&a, body->GetTransform(), 0);
        f->GetShape()->ComputeAABB(&b, moved, 0);
        // Joins the shape's box at the start with its box at the end, which covers the whole
        // straight path between them.
        a.Combine(b);
        if (first) box = a;
        else box.Combine(a);
        first = false;
    }
    // Without shapes `box` was never filled, and there is nothing to hit.
    if (first) return false;
    _world->QueryAABB(&query, box);
    return query.found;
}

bool PhysicsSystem::UpdateContinuous(float dt) {
    // A body can pass through something unseen only when it moves, within one
    // step, further than its own size along the way (a trigger that overlaps
    // nothing at any step), or further than half of it for a solid body (it
    // would be pushed out on the far side), and something it could touch lies
    // in the box it sweeps. Only such steps pay for continuous collision, and
    // only such bullets sweep against moving bodies.
    bool any = false;
    for (auto& rec : _records) {
        b2Body* body = rec->body;
        if (body->GetType() != b2_dynamicBody || !body->IsAwake()) {
            if (body->IsBullet()) body->SetBullet(false);
            continue;
        }
        b2Vec2 v = body->GetLinearVelocity();
        float speed = v.Length();
        bool fast = false;
        if (speed > 0) {
            bool solid = false;
            for (b2Fixture* f = body->GetFixtureList(); f && !solid; f = f->GetNext())
                if (Collider2D* c = ColliderOf(f); c && !c->isTrigger()) solid = true;
            float extent = ExtentAlong(body, (1.0f / speed) * v);
            // Box2D does not move a body further than b2_maxTranslation in one step, so a longer
            // path need not be searched.
            float travel = std::min(speed * dt, b2_maxTranslation);
            // A solid 1 unit box at 40 units per second and a dt of 0.02 travels 0.8, more than
            // half its size, and is checked further. A trigger of that size is not, since 0.8 is
            // less than its full size.
            fast = travel > (solid ? 0.5f * extent : extent) && MayHitOnTheWay(body, (travel / speed) * v);
        }
        any = any || fast;
        // The rigidbody's bullet setting is a permission; the body's flag is decided anew for each
        // step.
        bool bullet = fast && rec->rb && rec->rb->_bullet;
        if (body->IsBullet() != bullet) body->SetBullet(bullet);
    }
    // One switch for the whole world: a single fast body turns it on for this step.
    _world->SetContinuousPhysics(any);
    return any;
}

// Carries the results of the step back to the transforms and ends the sweeps SyncToBodies began.
// Static bodies and sleeping ones that were not driven have nothing to report.
void PhysicsSystem::SyncFromBodies() {
    for (size_t i = 0; i < _records.size(); ++i) {
        BodyRecord* r = _records[i];
        if (r->body->GetType() == b2_staticBody) continue;
        Transform& t = r->obj->transform();
        b2Vec2 at = r->body->GetPosition();
        bool arrived = false;
        if (r->driven) {
            r->driven = false;
            // The sweep's velocity was a means to arrive. The motion from before it returns, even
            // if the sweep hit something.
            r->body->SetLinearVelocity(r->savedVelocity);
            r->body->SetAngularVelocity(r->savedAngularVelocity);
            r->body->SetGravityScale(r->savedGravityScale);
            r->body->SetLinearDamping(r->savedDamping);
            // Arrived (up to the sweep's rounding): the transform gets the exact
            // target. Held up on the way: it follows the body.
            arrived = b2DistanceSquared(at, r->drivenTarget) <= kArrivedSq;
            if (arrived) at = r->drivenTarget;
        } else if (!r->body->IsAwake()) {
            continue;
        }
        Vec2 p = FromB2(at);
        if (!(p == r->lastPos)) {
            if (!(t.position() == p)) t.SetPosition(p);
            // Under a parent, the position is converted to local space and back, which can round
            // it. Storing what the transform really returns keeps the next SyncToBodies from
            // taking that rounding for a scripted teleport.
            r->lastPos = t.parent() ? t.position() : p;
        }
        // With fixed rotation the angle belongs to scripts, so the body does not write it.
        if (!r->body->IsFixedRotation()) {
            float rot = r->body->GetAngle() * kRad2Deg;
            if (rot != r->lastRot) {
                t.SetRotation(rot);
                r->lastRot = t.parent() ? t.rotation() : rot;
            }
        }
    }
}

// One full step. The order matters: sweeps must have set their velocities before UpdateContinuous
// measures speeds, and transforms must be up to date before callbacks read them. A call from
// inside the running step does nothing.
void PhysicsSystem::FixedStep(float dt) {
    if (_world->IsLocked()) return;
    SyncToBodies(dt);
    UpdateContinuous(dt);
    _events.clear();
    if (_timeSteps) {
        auto start = std::chrono::steady_clock::now();
        _world->Step(dt, velocityIterations, positionIterations);
        _stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        _world->Step(dt, velocityIterations, positionIterations);
    }
    ++_steps;
    SyncFromBodies();
    // Deliver after the step: callbacks may create, remove or switch bodies.
    bool wasDelivering = _delivering;
    // The old value is put back afterwards, so a step run from a callback does not clear the flag
    // for the outer one.
    _delivering = true;
    for (size_t i = 0; i < _events.size(); ++i) {
        // A copy, since callbacks may change `_events`. Reading each entry just before its
        // delivery also picks up those ForgetCollider has blanked meanwhile.
        ContactEvent e = _events[i];
        Deliver(e);
    }
    _events.clear();
    _delivering = wasDelivering;
}

void PhysicsSystem::FlushImmediate() {
    if (_immediate.empty()) return;
    std::vector<ContactEvent> batch;
    // Taking the whole batch out first lets callbacks remove more bodies: their exits gather in
    // the emptied list and are delivered by the flush belonging to that removal.
    batch.swap(_immediate);
    for (const ContactEvent& e : batch) Deliver(e);
    if (_immediate.empty()) {
        batch.clear();
        _immediate.swap(batch);  // keep the capacity
    }
}

namespace {
void SendEnter(GameObject* self, Collider2D* mine, Collider2D* other, bool trigger, const Collision2D& col) {
    // The size is read on each pass because a callback may add or remove components. The walk
    // stops as soon as one of them destroys or deactivates the object.
    for (size_t i = 0; i < self->Components().size(); ++i) {
        if (!Usable(self)) return;
        Component* c = self->Components()[i].get();
        if (!c->enabled()) continue;
        if (trigger) c->OnTriggerEnter2D(other);
        else c->OnCollisionEnter2D(col);
    }
    (void)mine;
}
void SendExit(GameObject* self, Collider2D* other, bool trigger, const Collision2D& col) {
    for (size_t i = 0; i < self->Components().size(); ++i) {
        if (!Usable(self)) return;
        Component* c = self->Components()[i].get();
        if (!c->enabled()) continue;
        if (trigger) c->OnTriggerExit2D(other);
        else c->OnCollisionExit2D(col);
    }
}
}  // namespace

// Reports one contact to both objects, each seeing the other as the partner. `_touching` pairs
// enters with exits: an enter dropped here leaves no entry, so its exit is dropped too.
void PhysicsSystem::Deliver(const ContactEvent& e) {
    if (!e.a || !e.b) return;
    GameObject* ga = e.a->gameObject();
    GameObject* gb = e.b->gameObject();
    if (e.enter) {
        // Both sides must still take part (a bullet destroyed by its first hit
        // reports no second one in the same step).
        if (!Usable(ga) || !Usable(gb)) return;
        if (!e.a->isActiveAndEnabled() || !e.b->isActiveAndEnabled()) return;
        // Recorded before the callbacks, so that an exit they cause already finds its pair. The
        // trigger flag is kept as it was at the enter, and the exit is reported as the same kind
        // even if the flag has been switched since.
        _touching.push_back({e.a, e.b, e.trigger});
        Collision2D ca;
        ca.gameObject = gb;
        ca.collider = e.b;
        ca.otherCollider = e.a;
        ca.pointX = e.point.x;
        ca.pointY = e.point.y;
        ca.normalX = e.normal.x;
        ca.normalY = e.normal.y;
        ca.relativeVelocityX = e.relativeVelocity.x;
        ca.relativeVelocityY = e.relativeVelocity.y;
        Collision2D cb = ca;
        cb.gameObject = ga;
        cb.collider = e.a;
        cb.otherCollider = e.b;
        // The other side sees the same point from the opposite direction: a normal of (1, 0) for a
        // is (-1, 0) for b.
        cb.normalX = -e.normal.x;
        cb.normalY = -e.normal.y;
        cb.relativeVelocityX = -e.relativeVelocity.x;
        cb.relativeVelocityY = -e.relativeVelocity.y;
        SendEnter(ga, e.a, e.b, e.trigger, ca);
        // Checked again, because the first side's callbacks may have destroyed or deactivated
        // either object.
        if (Usable(gb) && Usable(ga)) SendEnter(gb, e.b, e.a, e.trigger, cb);
        return;
    }
    // Exit: only for contacts whose enter was reported.
    auto it = std::find_if(_touching.begin(), _touching.end(), [&](const Pair& p) {
        return (p.a == e.a && p.b == e.b) || (p.a == e.b && p.b == e.a);
    });
    if (it == _touching.end()) return;
    bool trigger = it->trigger;
    *it = _touching.back();
    // The pair leaves the list before the callbacks run, so an exit raised from within them cannot
    // report it twice.
    _touching.pop_back();
    Collision2D ca;
    ca.gameObject = gb;
    ca.collider = e.b;
    ca.otherCollider = e.a;
    Collision2D cb;
    cb.gameObject = ga;
    cb.collider = e.a;
    cb.otherCollider = e.b;
    // Each side is judged alone: the remaining object still hears of the exit when its partner is
    // gone.
    if (Usable(ga)) SendExit(ga, e.b, trigger, ca);
    if (Usable(gb)) SendExit(gb, e.a, trigger, cb);
}

// ---- Queries ----

namespace {
// Box2D reports hits in no fixed order. Returning the fraction shortens the ray to this hit, so
// later reports can only be nearer and the last one stored is the closest; -1 skips a fixture.
class ClosestRay : public b2RayCastCallback {
public:
    RaycastHit2D hit;
    float maxDistance = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!c) return -1;
        hit.collider = c;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 8 long is a distance of 2.
        hit.distance = fraction * maxDistance;
        return fraction;
    }
};

// The world's query compares boxes alone, so each candidate is tested here with the exact shapes.
class ShapeQuery : public b2QueryCallback {
public:
    const b2Shape* shape = nullptr;
    b2Transform xf;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
            if (Collider2D* c = ColliderOf(f)) found.push_back(c);
        return true;
    }
};
}  // namespace

// The length of `direction` does not matter. A zero direction or a distance of zero or less gives
// an empty hit. Triggers are hit like solid shapes.
RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance) const {
    Vec2 d = direction.Normalized();
    if (distance <= 0 || d.SqrLength() == 0) return {};
    ClosestRay cb;
    cb.maxDistance = distance;
    _world->RayCast(&cb, ToB2(origin), ToB2(origin + d * distance));
    return cb.hit;
}

// Returns colliders, not objects, so an object with two shapes in the circle appears twice.
std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius) const {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    ShapeQuery q;
    q.shape = &circle;
    q.xf.Set(ToB2(center), 0);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{radius, radius});
    box.upperBound = ToB2(center + Vec2{radius, radius});
    _world->QueryAABB(&q, box);
    return q.found;
}

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vec2 center, Vec2 size) const {
    b2PolygonShape poly;
    // Half sizes with a small lower limit, so a zero size still makes a valid polygon. A size of
    // (2, 1) at the origin covers (-1, -0.5) to (1, 0.5).
    Vec2 h{std::max(size.x * 0.5f, 0.001f), std::max(size.y * 0.5f, 0.001f)};
    poly.SetAsBox(h.x, h.y);
    ShapeQuery q;
    q.shape = &poly;
    q.xf.Set(ToB2(center), 0);
    b2AABB box;
    box.lowerBound = ToB2(center - h);
    box.upperBound = ToB2(center + h);
    _world->QueryAABB(&q, box);
    return q.found;
}

// Stops at the first shape that contains the point. Where several overlap, the query's order
// decides which one is returned, not any depth or layer.
Collider2D* PhysicsSystem::OverlapPoint(Vec2 p) const {
    class PointQuery : public b2QueryCallback {
    public:
        b2Vec2 p;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) {
                found = ColliderOf(f);
                return false;
            }
            return true;
        }
    } q;
    q.p = ToB2(p);
    b2AABB box;
    // A tiny box around the point picks the candidates; TestPoint then decides exactly.
    box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
    _world->QueryAABB(&q, box);
    return q.found;
}

}  // namespace Engine
