/*
 * Stores a body's settings and passes them on to its Box2D body while one exists. Setters write
 * the field first, so a value set before activation is there when the body is made; getters of
 * moving state prefer the live body. Enabling and disabling go through PhysicsSystem, which owns
 * the bodies. Moves and teleports are left as flags in the runtime part for the system to pick up
 * at its next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2DVec.h"
#include "engine/physics/PhysicsSystem.h"

namespace Engine {

void Rigidbody2D::OnEnable() { PhysicsSystem::Of(*gameObject()->world()).Rebuild(gameObject()); }

void Rigidbody2D::OnDisable() {
    // Unlike OnEnable, looks the system up without creating one.
    if (auto* ps = gameObject()->world()->GetSystem<PhysicsSystem>()) ps->Rebuild(gameObject());
}

void Rigidbody2D::OnDestroy() {
    if (_rt.v.body)
        if (auto* ps = gameObject()->world()->GetSystem<PhysicsSystem>()) ps->Remove(gameObject());
}

static void Refresh(Rigidbody2D* rb) {
    // Without a body there is nothing to refresh: the stored fields wait for its creation.
    if (!rb->body()) return;
    if (auto* ps = rb->gameObject()->world()->GetSystem<PhysicsSystem>()) ps->RefreshBody(rb);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (_bodyType == t) return;
    _bodyType = t;
    Refresh(this);
}

Vec2 Rigidbody2D::velocity() const {
    // The simulation changes the body's velocity, so the field is just the last value set by
    // script.
    if (_rt.v.body) {
        b2Vec2 v = _rt.v.body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    _velocity = v;
    if (_rt.v.body) {
        _rt.v.body->SetLinearVelocity(ToB2(v));
        if (v.SqrLength() > 0) _rt.v.body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    // Degrees per second outside, radians in Box2D: 180 here is pi there.
    return _rt.v.body ? _rt.v.body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float dps) {
    _angularVelocity = dps;
    if (_rt.v.body) {
        _rt.v.body->SetAngularVelocity(dps * kDeg2Rad);
        if (dps != 0) _rt.v.body->SetAwake(true);
    }
}

void Rigidbody2D::SetGravityScale(float g) {
    _gravityScale = g;
    if (_rt.v.body) {
        _rt.v.body->SetGravityScale(g);
        // A sleeping body is not integrated, so it would hang still under its new gravity.
        _rt.v.body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float m) {
    // The small floor keeps the division in AddForce finite.
    _mass = m > 0 ? m : 0.0001f;
    Refresh(this);
}

void Rigidbody2D::SetDrag(float d) {
    _drag = d < 0 ? 0 : d;
    if (_rt.v.body) _rt.v.body->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float d) {
    _angularDrag = d < 0 ? 0 : d;
    if (_rt.v.body) _rt.v.body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    _freezeRotation = f;
    if (_rt.v.body) _rt.v.body->SetFixedRotation(f);
}

void Rigidbody2D::SetBullet(bool b) {
    _bullet = b;
    if (_rt.v.body) _rt.v.body->SetBullet(b);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (!_rt.v.body) {
        // No body yet: an impulse still changes the starting velocity.
        if (mode == ForceMode2D::Impulse && _mass > 0) _velocity += f / _mass;
        // A continuous force is dropped here; an impulse of 10 on mass 2 has added 5 to the
        // starting velocity.
        return;
    }
    if (mode == ForceMode2D::Impulse) _rt.v.body->ApplyLinearImpulseToCenter(ToB2(f), true);
    else _rt.v.body->ApplyForceToCenter(ToB2(f), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_rt.v.body) return;
    if (mode == ForceMode2D::Impulse) _rt.v.body->ApplyAngularImpulse(torque, true);
    else _rt.v.body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (_rt.v.body) {
        // Taken once per pending move, before the transform changes below: two calls from 0 to 1
        // and then 2 sweep from 0 to 2.
        if (!_rt.v.hasMoveTarget) _rt.v.moveFrom = transform().position();
        _rt.v.hasMoveTarget = true;
        _rt.v.moveTarget = p;
    }
    transform().SetPosition(p);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!_rt.v.body) {
        transform().SetRotation(degrees);
        return;
    }
    // The transform keeps its old angle here, unlike its position in MovePosition.
    _rt.v.hasMoveRotation = true;
    _rt.v.moveRotation = degrees;
}

Vec2 Rigidbody2D::position() const {
    // After a teleport the body is still at its old place until the step.
    if (_rt.v.body && !_rt.v.teleported) {
        b2Vec2 p = _rt.v.body->GetPosition();
        return {p.x, p.y};
    }
    return gameObject() ? gameObject()->transform().position() : Vec2{};
}

float Rigidbody2D::rotation() const {
    if (_rt.v.body) return _rt.v.body->GetAngle() * kRad2Deg;
    return gameObject() ? gameObject()->transform().rotation() : 0.0f;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    transform().SetPosition(p);
    if (_rt.v.body) {
        _rt.v.teleported = true;
        // A teleport cancels a pending sweep, but not a pending rotation.
        _rt.v.hasMoveTarget = false;
    }
}

void Rigidbody2D::WakeUp() {
    if (_rt.v.body) _rt.v.body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return _rt.v.body && _rt.v.body->IsAwake(); }

}  // namespace Engine
