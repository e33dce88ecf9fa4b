/*
 * Keeps a collider's settings and its Box2D fixture in step. The component holds the settings
 * while PhysicsSystem makes the bodies and fixtures: enabling or disabling rebuilds the object's
 * body, and a new size or offset remakes just this fixture. Without a fixture the setters only
 * store the value, and the next Rebuild reads it.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

void Collider2D::OnEnable() { PhysicsSystem::Of(*gameObject()->world()).Rebuild(gameObject()); }

void Collider2D::OnDisable() {
    // GetSystem rather than Of, so that a collider going away does not create a physics system.
    if (auto* ps = gameObject()->world()->GetSystem<PhysicsSystem>()) ps->Rebuild(gameObject());
}

void Collider2D::OnDestroy() {
    if (auto* ps = gameObject()->world()->GetSystem<PhysicsSystem>()) ps->ForgetCollider(this);
}

void Collider2D::ShapeChanged() {
    if (!_rt.v.fixture) return;
    if (auto* ps = gameObject()->world()->GetSystem<PhysicsSystem>()) ps->RefreshFixture(this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    if (!_rt.v.fixture) {
        _isTrigger = trigger;
        return;
    }
    // End the current contacts under the old kind, then start afresh.
    auto* ps = gameObject()->world()->GetSystem<PhysicsSystem>();
    if (!ps) {
        _isTrigger = trigger;
        return;
    }
    b2Body* body = _rt.v.fixture->GetBody();
    ps->RefreshFixture(this);  // exits delivered with the old flag
    // The new fixture makes its contacts only in the next step, and BeginContact reads the flag
    // then, so they are of the new kind.
    _isTrigger = trigger;
    body->SetAwake(true);
}

void Collider2D::SetOffset(Vec2 o) {
    _offset = o;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    _friction = f < 0 ? 0 : f;
    // Box2D mixes friction when a contact is made, so shapes already touching keep the old value.
    if (_rt.v.fixture) _rt.v.fixture->SetFriction(_friction);
}

void Collider2D::SetBounciness(float b) {
    _bounciness = b < 0 ? 0 : b;
    if (_rt.v.fixture) _rt.v.fixture->SetRestitution(_bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

Rect Collider2D::bounds() const {
    if (_rt.v.fixture) {
        // The broad-phase box is fattened; compute the tight one.
        b2AABB tight;
        _rt.v.fixture->GetShape()->ComputeAABB(&tight, _rt.v.fixture->GetBody()->GetTransform(), 0);
        return {tight.lowerBound.x, tight.lowerBound.y, tight.upperBound.x - tight.lowerBound.x,
                tight.upperBound.y - tight.lowerBound.y};
    }
    const Transform& t = gameObject()->transform();
    Vec2 s = t.lossyScale();
    Vec2 c = t.TransformPoint(_offset);
    Vec2 half;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(this))
        half = {std::fabs(box->size().x * s.x) / 2, std::fabs(box->size().y * s.y) / 2};
    else if (auto* circle = dynamic_cast<const CircleCollider2D*>(this)) {
        // The larger axis scales the radius, as in CreateFixture: 0.5 under a scale of (1, 3)
        // gives 1.5.
        float r = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        half = {r, r};
    }
    return {c.x - half.x, c.y - half.y, half.x * 2, half.y * 2};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (_rt.v.fixture) return _rt.v.fixture->TestPoint(b2Vec2(p.x, p.y));
    // Without a fixture the box decides, for a circle too.
    return bounds().Contains(p);
}

void BoxCollider2D::SetSize(Vec2 s) {
    _size = s;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float r) {
    _radius = r;
    ShapeChanged();
}

}  // namespace Engine
